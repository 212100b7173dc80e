-- What the plan's projects and activities, the correlations of its actions
-- and their year-end evaluation read: the classification of an action
-- (power, organ, unit, category, function, subfunction, project or
-- activity, funding source group and code), its code in the former plan,
-- the program's codes in the plan and in the guidelines law, the realised
-- goals and indices, the plan's revenue projection and what the realised
-- expense is summed from (settlements, their commitments and budget lines).

-- PPA and LDO mark the program as the plan's ('S') and as the guidelines
-- law's: it is correlated when the two are equal. CODLEI_SUBTIPO a
-- miscellaneous law.
ALTER TABLE PPA_PROGRAMA ADD PPA VARCHAR(1), ADD LDO VARCHAR(1), ADD CODLEI_SUBTIPO INTEGER;

-- The action's budget classification (the power of its organ, ...) and
-- its action and plan version of the former plan.
ALTER TABLE PPA_ACOES ADD PODER VARCHAR(2), ADD CATEGORIA VARCHAR(1), ADD FUNCAO VARCHAR(2), ADD SUBFUNCAO VARCHAR(3),
  ADD FONGRUPO INTEGER, ADD FONCODIGO INTEGER, ADD ACAO2012_PR INTEGER, ADD VERSAO2012_PR INTEGER;

-- An included goal ("IN") or one of the approved plan ("NV").
ALTER TABLE PPA_METAS ADD TIPO_LANC VARCHAR(2);

-- The actions register of the former plan, by project or activity.
CREATE TABLE TABACAO (
  PROJATIV INTEGER NOT NULL,
  NOME VARCHAR(120),
  CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV)
);

-- Realised goals: the index of December per action and goal (from 2015),
-- and the goals realised per month (up to 2014).
CREATE TABLE PPA_ACOES_EXEC (
  CODACAO INTEGER NOT NULL,
  INDICEDEZ NUMERIC(18,3),
  CONSTRAINT PK_PPA_ACOES_EXEC PRIMARY KEY (CODACAO)
);

CREATE TABLE PPA_METAS_EXEC (
  CODMETA INTEGER NOT NULL,
  INDICEDEZ NUMERIC(18,3),
  CONSTRAINT PK_PPA_METAS_EXEC PRIMARY KEY (CODMETA)
);

CREATE TABLE PPA_ACOES_APURA (
  CODACAO INTEGER NOT NULL,
  MES VARCHAR(2) NOT NULL,
  METAREALIZADA NUMERIC(18,3),
  CONSTRAINT PK_PPA_ACOES_APURA PRIMARY KEY (CODACAO, MES)
);

CREATE TABLE PPA_METAS_APURA (
  CODMETA INTEGER NOT NULL,
  METAREALIZADA NUMERIC(18,3),
  CONSTRAINT PK_PPA_METAS_APURA PRIMARY KEY (CODMETA)
);

-- The plan's revenues (PPA_CADREC) and their projection for the plan's
-- four years per administration (PPA_RECEITA, ADM as the entity's
-- register keeps it).
CREATE TABLE PPA_CADREC (
  CODIGO INTEGER NOT NULL,
  CODRECEITA VARCHAR(25),
  CONSTRAINT PK_PPA_CADREC PRIMARY KEY (CODIGO)
);

CREATE TABLE PPA_RECEITA (
  CODIGO INTEGER,
  ADM VARCHAR(1),
  ANO1 NUMERIC(18,2),
  ANO2 NUMERIC(18,2),
  ANO3 NUMERIC(18,2),
  ANO4 NUMERIC(18,2)
);

-- The realised expense: a settlement's amount (VADEM) and the former
-- classification of its commitment, when it was carried over from another
-- (organ and unit CODLO_ANT "PPOOUU", category CATEC_ANT, functional code
-- CFPRO_ANT "FF.SSS.PPPP.AAAA", funding source group FRG and code FRC); a
-- budget line's funding source group and code.
ALTER TABLE VIEWLIQ ADD VADEM NUMERIC(18,2);
-- The product keeps CFPRO_ANT in 21 characters, CODLO_ANT in 7 and CATEC_ANT
-- in 12.
ALTER TABLE DESPES ADD CODLO_ANT VARCHAR(7), ADD CATEC_ANT VARCHAR(12), ADD CFPRO_ANT VARCHAR(21), ADD FRG INTEGER,
  ADD FRC INTEGER;
ALTER TABLE DESDIS ADD FONGRUPO INTEGER, ADD FONCODIGO INTEGER;

SET TERM ^ ;

-- The plan's actions valid on a date ("A": of every entity): those whose
-- law is in force on it (started by then, for an inclusion or alteration,
-- and with the date's year among the plan's four years from its ANOINI)
-- and that no exclusion ("EX") of a law started by then took out, with
-- their classification and entity. The project or activity comes in the
-- budget line's form (four digits), so a row finds its budget lines by the
-- text of its code.
CREATE PROCEDURE PPA_LISTA_ACOES (TIPO VARCHAR(1), DATA DATE)
RETURNS (CODACAO INTEGER, EMPRESA INTEGER, PODER VARCHAR(2), ORGAO VARCHAR(3), UNIDADE VARCHAR(2),
         CATEGORIA VARCHAR(1), FUNCAO VARCHAR(2), SUBFUNCAO VARCHAR(3), PROJATIV VARCHAR(4), FONGRUPO INTEGER,
         FONCODIGO INTEGER)
AS
BEGIN
  FOR SELECT A.CODACAO, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.CATEGORIA, A.FUNCAO, A.SUBFUNCAO,
             LPAD(A.PROJATIV, 4, '0'), A.FONGRUPO, A.FONCODIGO
        FROM PPA_ACOES A
        LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI
       WHERE (C.DTINIALT IS NULL OR C.DTINIALT <= :DATA)
         AND EXTRACT(YEAR FROM :DATA) BETWEEN
             COALESCE(CAST(NULLIF(TRIM(C.ANOINI), '') AS INTEGER), EXTRACT(YEAR FROM :DATA)) AND
             COALESCE(CAST(NULLIF(TRIM(C.ANOINI), '') AS INTEGER) + 3, EXTRACT(YEAR FROM :DATA))
         AND NOT EXISTS (SELECT 1 FROM PPA_ACAOALT L INNER JOIN PPA_CADASTRO X ON X.CODLEI = L.CODLEI
                          WHERE L.CODACAO = A.CODACAO AND L.SITUACAO = 'EX' AND X.DTINIALT <= :DATA)
       ORDER BY A.CODACAO
        INTO :CODACAO, :EMPRESA, :PODER, :ORGAO, :UNIDADE, :CATEGORIA, :FUNCAO, :SUBFUNCAO, :PROJATIV, :FONGRUPO,
             :FONCODIGO
  DO SUSPEND;
END^

-- The plan's goals valid on a date, in the same way.
CREATE PROCEDURE PPA_LISTA_METAS (TIPO VARCHAR(1), DATA DATE)
RETURNS (CODMETA INTEGER)
AS
BEGIN
  FOR SELECT M.CODMETA
        FROM PPA_METAS M
        LEFT JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI
       WHERE (C.DTINIALT IS NULL OR C.DTINIALT <= :DATA)
         AND EXTRACT(YEAR FROM :DATA) BETWEEN
             COALESCE(CAST(NULLIF(TRIM(C.ANOINI), '') AS INTEGER), EXTRACT(YEAR FROM :DATA)) AND
             COALESCE(CAST(NULLIF(TRIM(C.ANOINI), '') AS INTEGER) + 3, EXTRACT(YEAR FROM :DATA))
         AND NOT EXISTS (SELECT 1 FROM PPA_METAALT L INNER JOIN PPA_CADASTRO X ON X.CODLEI = L.CODLEI
                          WHERE L.CODMETA = M.CODMETA AND L.SITUACAO = 'EX' AND X.DTINIALT <= :DATA)
       ORDER BY M.CODMETA
        INTO :CODMETA
  DO SUSPEND;
END^

SET TERM ; ^
