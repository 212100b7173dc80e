-- The contracts module: the contract register with its amendments,
-- signatories and budget allocations, and what the commitments and the
-- agreements tell of the contract they belong to.
--
-- A contract (the works' register made it): CODIGO its key, CONTRATONUM its
-- detailed number as the court knows it, ANO its year, DTASSI the day it was
-- signed (the month it is sent in), VIGENI and VIGENF its validity, REGEXE
-- the execution regime and TIPOFORPAG the form of payment (code texts whose
-- first two characters the court takes), SUBCON "S" when it may be
-- subcontracted, TIPOCO its kind (3 a supply), the two fines as texts,
-- GARANT the guarantee ("CA" deposit, "TI" public bonds, "SE" insurance,
-- "FI" bank guarantee, "SG" guarantee insurance), VALCON its value, CODIF
-- its supplier, NUMLIC its tender, TCE_CODORGAOOFICIAL and DTPUBL where and
-- when it was published.
ALTER TABLE CONTRATOS
  ADD DTASSI DATE,
  ADD OBJETO VARCHAR(1500),
  ADD VIGENI DATE,
  ADD VIGENF DATE,
  ADD REGEXE VARCHAR(60),
  ADD SUBCON VARCHAR(1),
  ADD TIPOCO VARCHAR(10),
  ADD TIPOFORPAG VARCHAR(60),
  ADD MULTA_RESCISORIA VARCHAR(250),
  ADD MULTA_INADIMPLENCIA VARCHAR(250),
  ADD GARANT VARCHAR(2),
  ADD VALCON NUMERIC(18,2),
  ADD CODIF INTEGER,
  ADD NUMLIC INTEGER,
  ADD TCE_CODORGAOOFICIAL VARCHAR(10),
  ADD DTPUBL DATE;

-- An amendment of a contract: TERMO its number over its year ("2/2026"),
-- DTLAN its date, TIPOHIST its kind as a code text ("1 - ACRÉSCIMO DE
-- VALOR", "98 - PRORROGAÇÃO COM ACRÉSCIMO", "99 - OUTROS"), VALOR what it
-- adds, DATAENCERRAMENTO the new end of a term amendment, DESCRICAO its
-- text, TCE_CODORGAOOFICIAL and DTPUBLICACAO where and when it was
-- published.
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO VARCHAR(20) NOT NULL,
  TERMO VARCHAR(20),
  DTLAN DATE,
  TIPOHIST VARCHAR(60),
  VALOR NUMERIC(18,2),
  DATAENCERRAMENTO DATE,
  DESCRICAO VARCHAR(2000),
  TCE_CODORGAOOFICIAL VARCHAR(10),
  DTPUBLICACAO DATE
);

-- Who signed a contract, by CPF.
CREATE TABLE CPFCONTRATOS (
  CONTRATO VARCHAR(20) NOT NULL,
  CPF VARCHAR(14) NOT NULL,
  CONSTRAINT PK_CPFCONTRATOS PRIMARY KEY (CONTRATO, CPF)
);

-- The budget lines (FICHA) a contract is charged to, with the line's
-- category (CATEC "3.3.90.39.00.00"), unit (CODLO "020201") and programme
-- (CFPRO "04.122.0001.2001") codes as they stood when it was signed.
CREATE TABLE CONTRATOS_DOTACAO (
  CONTRATO VARCHAR(20) NOT NULL,
  FICHA INTEGER,
  CATEC VARCHAR(20),
  CODLO VARCHAR(10),
  CFPRO VARCHAR(20),
  VALOR NUMERIC(18,2)
);

-- The contract an agreement (NUMERO) or a commitment (CONTRATO) belongs to.
ALTER TABLE CADCONV ADD NUMERO VARCHAR(20);
ALTER TABLE DESPES ADD CONTRATO VARCHAR(20);
