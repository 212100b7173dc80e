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

-- A budget line's amount, its sub-element, its court category code, the
-- kind of credit that opened it ("ES" special, "EX" extraordinary) and
-- whether it reopens a credit of the year before ("S"); whether it lies
-- outside the budget (EXTRA) comes with the works' tables.
ALTER TABLE DESDIS ADD DOTAC NUMERIC(18,2), ADD DESDOBRO VARCHAR(2), ADD CATEC VARCHAR(12), ADD CREDITO VARCHAR(2),
  ADD REABERTURA VARCHAR(1);

-- Entries on a budget line: NLANC -1 marks an update of the forecast; a
-- change of the budget names its decree, the kind of its resource (IE)
-- and, for a reduction beyond the budget law's limit, its justification.
CREATE TABLE DESALD (
  FICHA INTEGER,
  DTLAN DATE,
  NLANC INTEGER,
  VALOR NUMERIC(18,2),
  DECRETO INTEGER,
  IE INTEGER,
  EXCECAO_JUST INTEGER
);

-- The justifications of budget changes: the court's exclusion type and
-- whether the change lies outside the budget law's limit ("S").
CREATE TABLE DESALD_EXCECAO_JUST (
  CODJUST INTEGER NOT NULL,
  TIPOEXCLU INTEGER,
  EXCLULIM VARCHAR(1),
  CONSTRAINT PK_DESALD_EXCECAO_JUST PRIMARY KEY (CODJUST)
);

-- The authorisations of additional credits the laws give: the law's scope
-- (TIPOLEI, as PR_LEIATO.ESCOPO), the kind of credit, the article, the
-- authorised percentage and its base, and the exclusion type.
CREATE TABLE AUTORCAM (
  CODIGO INTEGER NOT NULL,
  TIPOLEI VARCHAR(100),
  TIPOCREDITO VARCHAR(2),
  ARTIGO VARCHAR(50),
  AUTPERC NUMERIC(18,2),
  BASE_CALCULO VARCHAR(2),
  JUSTIFICATIVA VARCHAR(2000),
  TIPOEXCLU INTEGER,
  CONSTRAINT PK_AUTORCAM PRIMARY KEY (CODIGO)
);

-- The budget's parameters: LEI, the budget law's number.
CREATE TABLE PARAMORC (
  LEI VARCHAR(20)
);

CREATE TABLE CADDECRETO (
  DECRETO INTEGER NOT NULL,
  LEI VARCHAR(20),
  DTLAN DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- The expense budget per entity.
CREATE TABLE DESORC (
  EMPRESA INTEGER,
  DOTAC NUMERIC(18,2)
);

-- The revenue budget per entity and revenue code.
CREATE TABLE RECORC (
  EMPRESA INTEGER,
  CODRE VARCHAR(25),
  TOTOR NUMERIC(18,2)
);

-- A revenue budget line's forecast; a revenue code's name.
ALTER TABLE RECDIS ADD TOTOR NUMERIC(18,2);
ALTER TABLE RECTAB ADD NOMRE VARCHAR(250);

-- The deductions of a revenue line's forecast.
CREATE TABLE RECORC_DEDUCOES (
  FICHA INTEGER,
  VALOR NUMERIC(18,2)
);

-- Changes of a revenue line's forecast, with the court's kind of update.
CREATE TABLE RECALP (
  FICHA INTEGER,
  DTLAN DATE,
  VALOR NUMERIC(18,2),
  TIPO_TCE INTEGER
);

-- The transfer schedule: STATUS holds "REPASSAR" for a transfer the entity
-- makes, anything else for one it receives; its total and its months.
CREATE TABLE CROTRAN (
  EMPRESA INTEGER,
  STATUS VARCHAR(30),
  TOTAL NUMERIC(18,2),
  TJAN NUMERIC(18,2), TFEV NUMERIC(18,2), TMAR NUMERIC(18,2), TABR NUMERIC(18,2), TMAI NUMERIC(18,2),
  TJUN NUMERIC(18,2), TJUL NUMERIC(18,2), TAGO NUMERIC(18,2), TSET NUMERIC(18,2), TOUT NUMERIC(18,2),
  TNOV NUMERIC(18,2), TDEZ NUMERIC(18,2)
);

-- The revenue collection forecast per revenue code and month.
CREATE TABLE PREREC (
  CODRE VARCHAR(25),
  VJANEIRO NUMERIC(18,2), VFEVEREIRO NUMERIC(18,2), VMARCO NUMERIC(18,2), VABRIL NUMERIC(18,2),
  VMAIO NUMERIC(18,2), VJUNHO NUMERIC(18,2), VJULHO NUMERIC(18,2), VAGOSTO NUMERIC(18,2),
  VSETEMBRO NUMERIC(18,2), VOUTUBRO NUMERIC(18,2), VNOVEMBRO NUMERIC(18,2), VDEZEMBRO NUMERIC(18,2)
);

-- The disbursement schedule of the expense budget per application code
-- and month.
CREATE TABLE CRODES (
  EMPRESA INTEGER,
  VINGRUPO VARCHAR(3),
  VINCODIGO VARCHAR(3),
  VJANEIRO NUMERIC(18,2), VFEVEREIRO NUMERIC(18,2), VMARCO NUMERIC(18,2), VABRIL NUMERIC(18,2),
  VMAIO NUMERIC(18,2), VJUNHO NUMERIC(18,2), VJULHO NUMERIC(18,2), VAGOSTO NUMERIC(18,2),
  VSETEMBRO NUMERIC(18,2), VOUTUBRO NUMERIC(18,2), VNOVEMBRO NUMERIC(18,2), VDEZEMBRO NUMERIC(18,2)
);

-- The expense plan's categories down to the sub-item: the code as text
-- ("3.3.90.30.01.00"), its parts, name and kind ("A" analytic, "S"
-- synthetic).
ALTER TABLE TABCATEC_SUB ADD CATECSUB VARCHAR(20) NOT NULL, ADD CATEGORIA VARCHAR(1), ADD GRUPO VARCHAR(1),
  ADD MODALIDADE VARCHAR(2), ADD ELEMENTO VARCHAR(2), ADD DESDOBRO VARCHAR(2), ADD SUBDESDOBRO VARCHAR(2),
  ADD NOME VARCHAR(250), ADD TIPO_CAT VARCHAR(2);
-- The writers mark a category sent by its CATECSUB.
ALTER TABLE TABCATEC_SUB ADD CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB);

-- The annexes of the budget guidelines law per year (ANO as text): the
-- fiscal risks, the fiscal goals of the year and the two after it (letters
-- A, B, C), the revenue waivers of the three years and the margin of
-- expansion of continuing expenses, each by the court's code COD.
CREATE TABLE LDO_RISCOS (
  ANO VARCHAR(4),
  TIPO INTEGER,
  VANO1 NUMERIC(18,2),
  DESC2 VARCHAR(250),
  VANO2 NUMERIC(18,2)
);

CREATE TABLE LDO_META (
  ANO VARCHAR(4) NOT NULL,
  COD VARCHAR(3) NOT NULL,
  VCRRA NUMERIC(18,2), VCSTA NUMERIC(18,2), VPIBA NUMERIC(18,2),
  VCRRB NUMERIC(18,2), VCSTB NUMERIC(18,2), VPIBB NUMERIC(18,2),
  VCRRC NUMERIC(18,2), VCSTC NUMERIC(18,2), VPIBC NUMERIC(18,2),
  CONSTRAINT PK_LDO_META PRIMARY KEY (ANO, COD)
);

CREATE TABLE LDO_RENUNCIA (
  ANO VARCHAR(4) NOT NULL,
  COD VARCHAR(3) NOT NULL,
  SETOR VARCHAR(250),
  COMPE VARCHAR(250),
  VANO1 NUMERIC(18,2), VANO2 NUMERIC(18,2), VANO3 NUMERIC(18,2),
  CONSTRAINT PK_LDO_RENUNCIA PRIMARY KEY (ANO, COD)
);

CREATE TABLE LDO_MARGEM (
  ANO VARCHAR(4) NOT NULL,
  COD VARCHAR(3) NOT NULL,
  VANO1 NUMERIC(18,2),
  CONSTRAINT PK_LDO_MARGEM PRIMARY KEY (ANO, COD)
);
