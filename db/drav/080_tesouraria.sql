-- The treasury module: the entities' bank accounts with their agencies, the
-- details of each account with its application code, the creditors' bank
-- accounts with the city of their agency, and the treasurer who answers for
-- the accounts of an entity (the years of the term).

-- CONTA is the account's reduced code (digits, "." and "-" as typed), CONTAC
-- the complete number at the bank, BALCO the ledger account of the
-- accounting system, DTLAN the opening date, DATA_ENCERRA the closing date
-- (empty while open), RECUR the account's description.
ALTER TABLE DESCON
  ADD CONTA VARCHAR(20),
  ADD EMPRESA INTEGER,
  ADD BANCO VARCHAR(10),
  ADD AGENCIA VARCHAR(10),
  ADD CONTAC VARCHAR(20),
  ADD BALCO VARCHAR(19),
  ADD DTLAN DATE,
  ADD DATA_ENCERRA DATE,
  ADD NOME_COMPLETO VARCHAR(150),
  ADD RECUR VARCHAR(100);

CREATE INDEX IDX_DESCON_CONTA ON DESCON (CONTA);

-- CONTAD is the detail code, BALCO_DRAV the detail's ledger account and
-- BALCO_TCE its court account.
CREATE TABLE DESCON_DETALHE (
  CONTA VARCHAR(20) NOT NULL,
  CONTAD INTEGER NOT NULL,
  VINCODIGO INTEGER,
  BALCO_DRAV VARCHAR(19),
  BALCO_TCE VARCHAR(19),
  CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, CONTAD)
);

-- CODCIDADE is the seven-digit IBGE code of the agency's city.
CREATE TABLE AGENCIA (
  AGENCIA VARCHAR(10) NOT NULL,
  NOMEAGENCIA VARCHAR(60),
  CODCIDADE INTEGER,
  UF VARCHAR(2),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA)
);

ALTER TABLE DESFOR_BANCO ADD UF VARCHAR(2), ADD CODCIDADE INTEGER;

-- The treasurer's CPF and the first and last year of the term.
ALTER TABLE TABEMPRESA ADD CPF_TESOU VARCHAR(14), ADD INIMANDATO_TESOU INTEGER, ADD FIMMANDATO_TESOU INTEGER;

-- A bank movement's account is the account's reduced code, as typed.
ALTER TABLE PR_MOVIMENTODIARIOBANCO ALTER CONTA TYPE VARCHAR(20);
