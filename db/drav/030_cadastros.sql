-- The registers module: the inspectors with their professional
-- registration, the official publication organs and their publications,
-- the appointment and end of the expense authorisers, the module
-- responsibles, the creditors' documents, the tenders' modality and year,
-- and the budget units that the authorisers' scan walks through.

CREATE TABLE CADFISCAL (
  CODIGO INTEGER NOT NULL,
  NOME VARCHAR(100),
  CPF VARCHAR(14),
  CREA VARCHAR(20),
  CONSTRAINT PK_CADFISCAL PRIMARY KEY (CODIGO)
);

-- Keyed per court entity (IDPESSOA, the integer court entity code): two
-- entities each have their organ 1. NUMLIC is the hiring tender's integer
-- number; the start and write-off dates carry a time of day.
CREATE TABLE PR_ORGAOOFICIAL (
  CODIGO INTEGER NOT NULL,
  IDPESSOA INTEGER NOT NULL,
  DTINI TIMESTAMP,
  NUMLIC INTEGER,
  CODIF INTEGER,
  TIPOORGAO INTEGER,
  OBS VARCHAR(250),
  DTBAIXA TIMESTAMP,
  CONSTRAINT PK_PR_ORGAOOFICIAL PRIMARY KEY (IDPESSOA, CODIGO)
);

-- The publications of a law or act (COD_LEIATO, PR_LEIATO.CODIGO) in an
-- official organ (COD_ORGAO, PR_ORGAOOFICIAL.CODIGO of the entity
-- IDPESSOA). The database numbers a new row given CODIGO 0. The laws
-- rebuild writes a publication's date before anyone names its organ.
CREATE TABLE PR_PUBLICACAO_ORGAO_OFICIAL (
  CODIGO INTEGER NOT NULL,
  IDPESSOA INTEGER,
  COD_LEIATO INTEGER,
  DT_PUBL DATE,
  COD_ORGAO INTEGER,
  CONSTRAINT PK_PR_PUBLICACAO_ORGAO_OFICIAL PRIMARY KEY (CODIGO)
);
CREATE SEQUENCE GEN_PUBLICACAO_ORGAO_OFICIAL;

SET TERM ^ ;
CREATE TRIGGER PR_PUBLICACAO_ORGAO_OFICIAL_BI FOR PR_PUBLICACAO_ORGAO_OFICIAL BEFORE INSERT AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_PUBLICACAO_ORGAO_OFICIAL;
END^
SET TERM ; ^

-- Keyed per integer court entity code as the organs; the write-off reason
-- is a long text, though the form takes at most 250 characters of it.
CREATE TABLE PR_RESPONSAVELMODULO (
  CODIGO INTEGER NOT NULL,
  IDPESSOA INTEGER NOT NULL,
  CODIF INTEGER,
  DATAINI DATE,
  TIPORESP INTEGER,
  MOTIVO VARCHAR(8000),
  DTBAIXA DATE,
  CONSTRAINT PK_PR_RESPONSAVELMODULO PRIMARY KEY (IDPESSOA, CODIGO)
);

-- SEQ numbers the authoriser for the court, PORT is the accounting
-- system's code of the appointing act, CODLO the unit's joined code
-- (power, organ, unit).
ALTER TABLE TABAUTORIZADOR ADD SEQ INTEGER, ADD PORT INTEGER, ADD DTINI DATE, ADD DTFIM DATE, ADD CODLO VARCHAR(7);

-- CODTIP 1 a company (CNPJ), 2 a person (CPF); INSMF the number.
ALTER TABLE DESFOR ADD CODTIP INTEGER, ADD INSMF VARCHAR(18);

ALTER TABLE CADLIC ADD ANO VARCHAR(4), ADD LICIT VARCHAR(30);

CREATE TABLE TABUNIDADE (
  PODER VARCHAR(2) NOT NULL,
  ORGAO VARCHAR(3) NOT NULL,
  UNIDADE VARCHAR(2) NOT NULL,
  NOME VARCHAR(100),
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE)
);

-- Budget allocations: the unit of each allocation.
CREATE TABLE DESDIS (
  FICHA INTEGER NOT NULL,
  CODLO VARCHAR(7),
  PODER VARCHAR(2),
  ORGAO VARCHAR(3),
  UNIDADE VARCHAR(2),
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

ALTER TABLE PPA_ACOES ADD EMPRESA INTEGER, ADD ORGAO VARCHAR(3), ADD UNIDADE VARCHAR(2);
