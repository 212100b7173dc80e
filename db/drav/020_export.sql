-- What the export engine reads and writes besides the core objects: the
-- revenue origins, the expense authorisers, the creditors and the numbering
-- of their bank accounts.

-- A revenue code is found and marked sent by its CODRE.
ALTER TABLE RECTAB ADD CODRE VARCHAR(25) NOT NULL, ADD TIPO VARCHAR(1);
ALTER TABLE RECTAB ADD CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE);

CREATE TABLE TABAUTORIZADOR (
  PODER VARCHAR(2),
  ORGAO VARCHAR(3),
  UNIDADE VARCHAR(2),
  CPF VARCHAR(14),
  NOME VARCHAR(100)
);

CREATE TABLE DESFOR (
  CODIF INTEGER NOT NULL,
  NOME VARCHAR(50),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- A creditor's account is its creditor, bank, agency and account number:
-- the sent-flag manager finds the row it writes by these four. A bank,
-- agency or account may be left empty, so they are a unique key, not a
-- primary one.
ALTER TABLE DESFOR_BANCO ADD CODIF INTEGER NOT NULL, ADD SEQ_ORDCRO INTEGER;
ALTER TABLE DESFOR_BANCO ADD CONSTRAINT UNQ_DESFOR_BANCO UNIQUE (CONTA, BANCO, AGENCIA, CODIF);
