-- The public works module: the works register with its inspectors,
-- measurements, contracts and plan actions, and what the commitments tell
-- of the work they pay for.
--
-- A work: SEQUENCIAL its key, NUMERO as the user knows it, ANO its year
-- (the year every layout writes beside its sequence code SEQ_ORDCRO), DATA
-- its base date (the month it is sent in), DATAINI its start. CATEGORIA,
-- TIPO and REG_EXEC are the register's code texts: "2 - CONSTRUÇÃO",
-- "1 | 01 - EDIFICAÇÕES", "01 - EMPREITADA POR PREÇO GLOBAL". COD_TCE is the
-- court's locality code, INTERVENCAO_ANT the court's intervention number of
-- a work begun before the court's system.
CREATE TABLE CADOBRA (
  SEQUENCIAL INTEGER NOT NULL,
  NUMERO VARCHAR(20),
  EMPRESA INTEGER,
  ANO INTEGER,
  DATA DATE,
  DATAINI DATE,
  SEQ_ORDCRO INTEGER,
  CATEGORIA VARCHAR(60),
  DESCRICAO VARCHAR(500),
  TIPO VARCHAR(100),
  QUANT NUMERIC(18,2),
  UNIDADE VARCHAR(30),
  VALOR NUMERIC(18,2),
  PRAZO INTEGER,
  REG_EXEC VARCHAR(60),
  CODBEM INTEGER,
  COD_TCE VARCHAR(7),
  INTERVENCAO_ANT VARCHAR(3),
  CODLEI_DIVERSAS INTEGER,
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- The inspectors of a work, each with the technical responsibility note
-- (ART) of that work.
CREATE TABLE CADOBRAFISCAL (
  NUMOBRA INTEGER NOT NULL,
  NUMFISCAL INTEGER NOT NULL,
  ART VARCHAR(30),
  CONSTRAINT PK_CADOBRAFISCAL PRIMARY KEY (NUMOBRA, NUMFISCAL)
);

-- Measurements and stoppages of a work: TIPOMED 'M' measurement, 'P'
-- stoppage, 'C' completion; SEQMEDOBRA the measurement's number in its
-- work; NUMFISCAL1 the first inspector who signed it.
CREATE TABLE CADOBRAMEDICAO (
  MEDICAO INTEGER NOT NULL,
  NUMOBRA INTEGER,
  SEQMEDOBRA INTEGER,
  DTMED DATE,
  TIPOMED VARCHAR(1),
  NUMFISCAL1 INTEGER,
  PERCMED NUMERIC(18,2),
  TIPOPARALISACAO VARCHAR(2),
  OBS VARCHAR(1000),
  CONSTRAINT PK_CADOBRAMEDICAO PRIMARY KEY (MEDICAO)
);

-- The plan actions a work carries out.
CREATE TABLE CADOBRA_ACOES (
  CODOBRA INTEGER NOT NULL,
  CODACAO INTEGER NOT NULL,
  CODLEI INTEGER NOT NULL,
  CONSTRAINT PK_CADOBRA_ACOES PRIMARY KEY (CODOBRA, CODACAO, CODLEI)
);

-- Contracts, as far as the works read them; ATAREGPRECO 'S' for a price
-- registration record. CODIGO, the contract's key, is the product's text
-- "number/year" ("12/2026"); the contract layouts and checks cite the part
-- before the "/", and every column that names a contract holds the same
-- text. A debt finds its contract by the whole text: casting both sides
-- to seven characters would end the statement with an error on a longer
-- code.
CREATE TABLE CONTRATOS (
  CODIGO VARCHAR(20) NOT NULL,
  EMPRESA INTEGER,
  CONTRATONUM VARCHAR(20),
  ANO INTEGER,
  ATAREGPRECO VARCHAR(1),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- The contracts that execute a work.
CREATE TABLE CONTRATOS_OBRA (
  CODOBRA INTEGER NOT NULL,
  CONTRATO VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CONTRATOS_OBRA PRIMARY KEY (CODOBRA, CONTRATO)
);

-- The work a commitment pays for (the commitment's date, amount, budget
-- line and element, and the budget line's EXTRA and BALCO, are the
-- commitments' own columns).
ALTER TABLE DESPES ADD CODOBRA INTEGER;
