-- The accounting module's payments, funded debt, agreements, per diems and
-- the contracts commitments pay: the accounting product's registers these
-- layouts read beside the staging tables the sequence update fills.

-- A commitment's instalment: NUMSUBA the instalment a reversal reverses,
-- NUMLIQ the settlement it pays.
CREATE TABLE DESSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  NUMSUBA INTEGER,
  NUMLIQ INTEGER,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- The funded debt register: NDIV its code, ORIGEM, NATUREZA, GRUPO and TIPO
-- its court consolidation, LEI the authorising law as typed ("123/2015"),
-- the National Treasury's letter and its date, the contract (of table
-- CONTRATOS, whose signing date it takes) or another act with its date, the instalments, the balances
-- and the account of its period (BALCO_PER). PKDIV is the product's own
-- numbering, never -1 for a debt.
CREATE TABLE DIVIDA (
  NDIV INTEGER NOT NULL,
  PKDIV INTEGER,
  EMPRESA INTEGER,
  ANODIV INTEGER,
  ORIGEM VARCHAR(2),
  NATUREZA VARCHAR(2),
  GRUPO VARCHAR(2),
  TIPO VARCHAR(2),
  LEI VARCHAR(30),
  LEI_DATA DATE,
  OFICIO_STN VARCHAR(30),
  OFICIO_STN_DT DATE,
  NATO_OUTROS VARCHAR(30),
  CONTRATO VARCHAR(20),
  DTATO_OUTROS DATE,
  DESCRICAO VARCHAR(500),
  QTD_PARC INTEGER,
  SALDO_INICIAL NUMERIC(18,2),
  SALDO_ATUAL NUMERIC(18,2),
  BALCO_PER VARCHAR(19),
  CONSTRAINT PK_DIVIDA PRIMARY KEY (NDIV)
);

-- The agreement a commitment is paid from (CONVENIO, an agreement's number;
-- the contract it pays comes with the contracts' schema).
ALTER TABLE DESPES ADD CONVENIO VARCHAR(20);

-- An agreement: its term, year, date, end of validity, publication, the
-- government sphere (TIPOESFERA "E", "M", "X" or "F"), its type (TIPO, a
-- code as text), amounts, physical goal, description of its object and the kind of
-- early execution of its counterpart.
ALTER TABLE CADCONV
  ADD NUMTERMO VARCHAR(20),
  ADD ANO INTEGER,
  ADD DATA DATE,
  ADD DTVENC DATE,
  ADD DTPUB DATE,
  ADD NUMEDICAOPUB VARCHAR(20),
  ADD TIPOESFERA VARCHAR(1),
  ADD TIPO VARCHAR(2),
  ADD ESPECIF VARCHAR(500),
  ADD VALOR NUMERIC(18,2),
  ADD VALORCONTRAPARTIDA NUMERIC(18,2),
  ADD METAFISICA NUMERIC(18,2),
  ADD TIPOEXECANTEC VARCHAR(2);

-- An amendment's term, closing date, value and description.
ALTER TABLE CADCONVADITAMENTO
  ADD TERMO VARCHAR(20),
  ADD DATAENCERRAMENTO DATE,
  ADD VALOR NUMERIC(18,2),
  ADD DESCRICAO VARCHAR(500);

-- The situations of an agreement (by its number), in their order.
CREATE TABLE CADCONVSITUACAO (
  CONVENIO VARCHAR(20),
  SEQ INTEGER,
  DTOPER DATE,
  TIPO VARCHAR(2),
  MOTIVO VARCHAR(500)
);

-- The movements of an agreement (by its number) from an application code.
CREATE TABLE CADCONVMOV (
  CONVENIO VARCHAR(20),
  DTLAN DATE,
  VINCODIGO VARCHAR(3),
  VALOR NUMERIC(18,2)
);

-- Per diems of the older product: one row per settlement paying them.
CREATE TABLE TCMCE_DIARIA (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  DT_SAIDA DATE,
  DT_CHEGADA DATE,
  QTD NUMERIC(9,1),
  VLR_TOTAL NUMERIC(18,2),
  VLR_UNI NUMERIC(18,2),
  UF VARCHAR(2),
  CODCIDADE INTEGER,
  MOTIVO VARCHAR(1000),
  CONSTRAINT PK_TCMCE_DIARIA PRIMARY KEY (PKEMP, NUMSUB)
);

-- Advance requests of the newer product: the request (TIPOSOLIC "DM" or
-- "DS" for per diems), its trips and its expense rows, each of these at
-- the value of a daily type; a settlement names the request it pays.
CREATE TABLE ADIANT_SOLICITACAO (
  IDSOLIC INTEGER NOT NULL,
  TIPOSOLIC VARCHAR(2),
  DATASOLIC DATE,
  VALORLIBERADO NUMERIC(18,2),
  FINALIDADE VARCHAR(1000),
  CONSTRAINT PK_ADIANT_SOLICITACAO PRIMARY KEY (IDSOLIC)
);

CREATE TABLE ADIANT_SOLIC_VIAGEM (
  IDSOLIC INTEGER,
  DTSAIDA DATE,
  DTCHEGADA DATE,
  DESTINO VARCHAR(60),
  UFDESTINO VARCHAR(2)
);

CREATE TABLE DIARIA_TIPO (
  IDDIATIPO INTEGER NOT NULL,
  VALOR NUMERIC(18,2),
  CONSTRAINT PK_DIARIA_TIPO PRIMARY KEY (IDDIATIPO)
);

CREATE TABLE DIARIA_VALOR (
  IDDIAVLR INTEGER NOT NULL,
  IDDIATIPO INTEGER,
  CONSTRAINT PK_DIARIA_VALOR PRIMARY KEY (IDDIAVLR)
);

CREATE TABLE ADIANT_SOLIC_DESPESA (
  IDSOLIC INTEGER,
  QUANT NUMERIC(9,1),
  VLRLIBER NUMERIC(18,2),
  IDDIAVLR INTEGER
);

ALTER TABLE VIEWLIQ ADD IDSOLIC INTEGER;
