-- The annual budget of the accounting product: the organs and programs of
-- the budget, the expense budget lines with their amounts and entries, the
-- decrees, the revenue budget with its changes and schedules, the
-- disbursement and transfer schedules, and the expense plan's categories.
-- Amounts are NUMERIC(18,2); codes are text where the product keeps them
-- with zeros in front.

CREATE TABLE TABORGAO (
  PODER VARCHAR(2) NOT NULL,
  ORGAO VARCHAR(3) NOT NULL,
  NOME VARCHAR(100),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(4) NOT NULL,
  NOME VARCHAR(250),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- A budget line's amount, its sub-element, its court category code and
-- the kind of credit that opened it ("ES" special, "EX" extraordinary);
-- whether it lies outside the budget (EXTRA) comes with the works.
ALTER TABLE DESDIS ADD DOTAC NUMERIC(18,2), ADD DESDOBRO VARCHAR(2), ADD CATEC VARCHAR(20), ADD CREDITO VARCHAR(2);

-- Entries on a budget line: NLANC -1 marks an update of the forecast; a
-- change of the budget names its decree and the kind of its resource (IE).
CREATE TABLE DESALD (
  CODIGO INTEGER NOT NULL,
  FICHA INTEGER,
  DTLAN DATE,
  NLANC INTEGER,
  VALOR NUMERIC(18,2),
  DECRETO INTEGER,
  IE INTEGER,
  CONSTRAINT PK_DESALD PRIMARY KEY (CODIGO)
);

CREATE TABLE CADDECRETO (
  DECRETO INTEGER NOT NULL,
  LEI VARCHAR(20),
  DTLAN DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- The expense budget per entity.
CREATE TABLE DESORC (
  CODIGO INTEGER NOT NULL,
  EMPRESA INTEGER,
  DOTAC NUMERIC(18,2),
  CONSTRAINT PK_DESORC PRIMARY KEY (CODIGO)
);

-- The revenue budget per entity and revenue code.
CREATE TABLE RECORC (
  CODIGO INTEGER NOT NULL,
  EMPRESA INTEGER,
  CODRE VARCHAR(25),
  TOTOR NUMERIC(18,2),
  CONSTRAINT PK_RECORC PRIMARY KEY (CODIGO)
);

-- A revenue budget line's forecast.
ALTER TABLE RECDIS ADD TOTOR NUMERIC(18,2);

-- Changes of a revenue line's forecast.
CREATE TABLE RECALP (
  CODIGO INTEGER NOT NULL,
  FICHA INTEGER,
  DTLAN DATE,
  VALOR NUMERIC(18,2),
  CONSTRAINT PK_RECALP PRIMARY KEY (CODIGO)
);

-- The transfer schedule: STATUS holds "REPASSAR" for a transfer the entity
-- makes, anything else for one it receives.
CREATE TABLE CROTRAN (
  CODIGO INTEGER NOT NULL,
  EMPRESA INTEGER,
  STATUS VARCHAR(30),
  TOTAL NUMERIC(18,2),
  CONSTRAINT PK_CROTRAN PRIMARY KEY (CODIGO)
);

-- The revenue collection forecast per revenue code and month.
CREATE TABLE PREREC (
  CODIGO INTEGER NOT NULL,
  CODRE VARCHAR(25),
  VJANEIRO NUMERIC(18,2), VFEVEREIRO NUMERIC(18,2), VMARCO NUMERIC(18,2), VABRIL NUMERIC(18,2),
  VMAIO NUMERIC(18,2), VJUNHO NUMERIC(18,2), VJULHO NUMERIC(18,2), VAGOSTO NUMERIC(18,2),
  VSETEMBRO NUMERIC(18,2), VOUTUBRO NUMERIC(18,2), VNOVEMBRO NUMERIC(18,2), VDEZEMBRO NUMERIC(18,2),
  CONSTRAINT PK_PREREC PRIMARY KEY (CODIGO)
);

-- The disbursement schedule of the expense budget per application code
-- and month.
CREATE TABLE CRODES (
  CODIGO INTEGER NOT NULL,
  EMPRESA INTEGER,
  VINGRUPO INTEGER,
  VINCODIGO INTEGER,
  VJANEIRO NUMERIC(18,2), VFEVEREIRO NUMERIC(18,2), VMARCO NUMERIC(18,2), VABRIL NUMERIC(18,2),
  VMAIO NUMERIC(18,2), VJUNHO NUMERIC(18,2), VJULHO NUMERIC(18,2), VAGOSTO NUMERIC(18,2),
  VSETEMBRO NUMERIC(18,2), VOUTUBRO NUMERIC(18,2), VNOVEMBRO NUMERIC(18,2), VDEZEMBRO NUMERIC(18,2),
  CONSTRAINT PK_CRODES PRIMARY KEY (CODIGO)
);

-- The expense plan's categories down to the sub-item: the code as text
-- ("3.3.90.30.01.00"), its parts, name and kind ("A" analytic, "S"
-- synthetic).
ALTER TABLE TABCATEC_SUB ADD CATECSUB VARCHAR(20), ADD CATEGORIA VARCHAR(1), ADD GRUPO VARCHAR(1),
  ADD MODALIDADE VARCHAR(2), ADD ELEMENTO VARCHAR(2), ADD DESDOBRO VARCHAR(2), ADD SUBDESDOBRO VARCHAR(2),
  ADD NOME VARCHAR(250), ADD TIPO_CAT VARCHAR(2);
