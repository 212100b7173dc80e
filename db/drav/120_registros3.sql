-- The last register forms: what the tender corrections, the financial
-- document types and the carried-over settlements edit or show besides
-- what the layouts read.

-- A tender item's expense element and its breakdown, beside its budget line.
ALTER TABLE CADPROLIC ADD ELEMENTO VARCHAR(2), ADD DESDOBRO VARCHAR(2);

-- A budget line's functional-programmatic code ("04.122.0001.2001.0000").
ALTER TABLE DESDIS ADD CFPRO VARCHAR(21);

-- The financial document types the accounting product offers; the court
-- takes only some of their codes.
CREATE TABLE TIPO_DOC_FINANCEIRO (
  CODIGO INTEGER NOT NULL,
  DESCR VARCHAR(60),
  REGPADRAO VARCHAR(1),
  CONSTRAINT PK_TIPO_DOC_FINANCEIRO PRIMARY KEY (CODIGO)
);

-- A transfer's date and time, kind, history and amount (its origin account
-- comes with the sequence update's schema).
ALTER TABLE TRANSFERENCIA ADD DTLAN TIMESTAMP, ADD TIPO VARCHAR(2), ADD NOME VARCHAR(50),
  ADD VALOR NUMERIC(18,2);

-- A payment-order cheque's date, state, printing date and the account it
-- pays into (its own account is part of its key).
ALTER TABLE CHEQORD ADD DTLAN DATE, ADD COMP VARCHAR(1), ADD DTIMP DATE,
  ADD CONTA_DESTINO VARCHAR(12);

-- A revenue entry's collection date, account, history and the transfer
-- between entities it records, when it is one.
ALTER TABLE RECEIT ADD DTREC DATE, ADD TRANSFENTIDADE INTEGER;

-- A carried-over commitment's key in the previous year's database, and a
-- settlement's number there, its history, what was paid of it and what was
-- annulled.
ALTER TABLE DESPES ADD PKEMPR INTEGER;
ALTER TABLE VIEWLIQ ADD NUMSUBR INTEGER, ADD VAPAG NUMERIC(18,2), ADD ANULA NUMERIC(18,2);
