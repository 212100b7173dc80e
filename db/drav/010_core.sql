-- Working year's accounting database: the objects the application core reads
-- and writes. Dialect 3, WIN1252; created by the program's fixed user, who
-- therefore owns every object. These scripts hold only what the accounting
-- product's own database has: the program's own table and indexes are not
-- here, the program creates them when it starts on a database that lacks
-- them (src/core/ObjetosProprios.cpp).

CREATE TABLE CADCLI (
  CGC VARCHAR(18) NOT NULL,
  CLNT1 VARCHAR(35),
  MEXER VARCHAR(4),
  ENDERE VARCHAR(30),
  CID VARCHAR(30),
  EST VARCHAR(2),
  EMPRESA INTEGER,
  TRAVA DATE,
  TRAVADIARIO DATE,
  BLOQBANCO VARCHAR(1),
  BLOQNOME VARCHAR(40),
  BLOQMSG VARCHAR(256),
  CICLO_PPA INTEGER,
  CIDADE_IBGE VARCHAR(7),
  SEMXML VARCHAR(1),
  PCASP VARCHAR(1),
  CONTROLE_RESERVA VARCHAR(1),
  DB INTEGER,
  CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

-- The product's entity table. The entity type TIPO, the court entity code
-- CODAUDESP and the court entity type TIPO_TCE are integers there: an
-- entity without a court code holds NULL, never a blank text.
CREATE TABLE TABEMPRESA (
  EMPRESA INTEGER NOT NULL,
  NOME VARCHAR(80) NOT NULL,
  TIPO INTEGER,
  CODAUDESP INTEGER,
  CGC VARCHAR(18),
  PODER VARCHAR(2),
  COD_TCE VARCHAR(10),
  TIPO_TCE INTEGER,
  TRAVA DATE,
  TRAVADIARIO DATE,
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE VERSAO (
  NROSCRIPT INTEGER NOT NULL
);

CREATE TABLE CONFIG_DRAV (
  MODULO VARCHAR(30) NOT NULL,
  PARAMETRO VARCHAR(60) NOT NULL,
  VALOR VARCHAR(100)
);

CREATE TABLE LOGO (
  LOGO BLOB SUB_TYPE 0,
  MOSTRA VARCHAR(1)
);

CREATE TABLE PPA_CADUNIMEDIDA (
  CODIGO INTEGER NOT NULL,
  SIGLA VARCHAR(10),
  DESCRICAO VARCHAR(100),
  CONSTRAINT PK_PPA_CADUNIMEDIDA PRIMARY KEY (CODIGO)
);

CREATE TABLE PR_LEIATO (
  CODIGO INTEGER NOT NULL,
  DRAV_CODIGO INTEGER,
  DRAV_LEIATO VARCHAR(20),
  DRAV_CAD VARCHAR(50),
  TB VARCHAR(50),
  TIPO VARCHAR(50),
  ESCOPO VARCHAR(100),
  TIPO_COD INTEGER,
  ESCOPO_COD INTEGER,
  DTLEI TIMESTAMP,
  ANOLEI VARCHAR(4),
  ANOINICIAL VARCHAR(4),
  EXCLUIDO_VESPRA VARCHAR(1),
  ENVIADO_TCE VARCHAR(2),
  CONSTRAINT PK_PR_LEIATO PRIMARY KEY (CODIGO)
);

CREATE TABLE PR_PESSOAAM (
  TIPODOC INTEGER NOT NULL,
  DOC VARCHAR(18) NOT NULL,
  NOME VARCHAR(100),
  ENDERECO VARCHAR(250),
  IBGE INTEGER,
  ENVIADO VARCHAR(1),
  EXCLUIDO_VESPRA VARCHAR(1),
  UF VARCHAR(2),
  CEP VARCHAR(9),
  DTENVIO TIMESTAMP,
  CONSTRAINT PK_PR_PESSOAAM PRIMARY KEY (TIPODOC, DOC)
);

-- The application codes, each a group VINGRUPO and a code VINCODIGO, both
-- three-character texts that keep their leading zeros ("001", "011"); a
-- code may stand in several groups, so the pair is the key, and every
-- table that names an application code names it by these texts.
-- VINCODIGONOME is the code's name; VINCODIGO_TCE2 the court source the
-- funding-source relation keeps (the number of a PR_ASSOCIAFONTES row, as
-- text); VINCODIGO_TCE the source breakdown, which the program never
-- changes; TIPOREENVIO the year the code was made ("2013" or empty).
CREATE TABLE VINCODIGO (
  VINGRUPO VARCHAR(3) NOT NULL,
  VINCODIGO VARCHAR(3) NOT NULL,
  VINCODIGONOME VARCHAR(40),
  VINCODIGO_TCE2 VARCHAR(7),
  VINCODIGO_TCE VARCHAR(4),
  TIPOREENVIO VARCHAR(9),
  ENVIADO_TCE VARCHAR(2),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- The court's default funding sources and their four parts, filled by the
-- seeder: a source is up to five characters, each part two.
CREATE TABLE PR_FONTEPADRAO (
  FONTE VARCHAR(5) NOT NULL,
  NOME_FONTE VARCHAR(250),
  PERM_DESDOBR VARCHAR(1),
  CONSTRAINT PK_PR_FONTEPADRAO PRIMARY KEY (FONTE)
);

CREATE TABLE PR_ORIGEM (
  ORIGEM VARCHAR(2) NOT NULL,
  NOME_ORIGEM VARCHAR(100),
  CONSTRAINT PK_PR_ORIGEM PRIMARY KEY (ORIGEM)
);

CREATE TABLE PR_APLICACAO (
  APLICACAO VARCHAR(2) NOT NULL,
  NOME_APLICACAO VARCHAR(100),
  CONSTRAINT PK_PR_APLICACAO PRIMARY KEY (APLICACAO)
);

CREATE TABLE PR_DESDOBRAMENTO (
  DESDOBRAMENTO VARCHAR(2) NOT NULL,
  NOME_DESDOBRAMENTO VARCHAR(100),
  CONSTRAINT PK_PR_DESDOBRAMENTO PRIMARY KEY (DESDOBRAMENTO)
);

CREATE TABLE PR_DETALHAMENTO (
  DETALHAMENTO VARCHAR(2) NOT NULL,
  NOME_DETALHAMENTO VARCHAR(100),
  CONSTRAINT PK_PR_DETALHAMENTO PRIMARY KEY (DETALHAMENTO)
);

-- The admitted combinations of a court source with its four parts, CODIGO
-- numbered by the seeder; DESDOBRO, the entity's own breakdown of the
-- source, is read by the funding-source picker and never written by the
-- seeder.
CREATE TABLE PR_ASSOCIAFONTES (
  CODIGO INTEGER NOT NULL,
  FONTE VARCHAR(5),
  ORIGEM VARCHAR(2),
  APLICACAO VARCHAR(2),
  DESDOBRAMENTO VARCHAR(2),
  DETALHAMENTO VARCHAR(2),
  DESDOBRO VARCHAR(5),
  CONSTRAINT PK_PR_ASSOCIAFONTES PRIMARY KEY (CODIGO)
);

-- Sequence ledger: last sequence code per court entity, year, month, table.
-- As the product has it: the year is text and the table has no key, so
-- nothing in the database keeps a month row single. The program keeps it
-- so: its refresh inserts a missing month only under a hold of its own
-- (a reserved row of ORVANDEL_GERACAO), and folds a month found twice
-- (written by stations of before that hold) into one row.
CREATE TABLE PR_SEQGERENCIA (
  IDPESSOA INTEGER NOT NULL,
  ANO VARCHAR(4) NOT NULL,
  MES VARCHAR(2) NOT NULL,
  TABELA VARCHAR(100) NOT NULL,
  ULTSEQ INTEGER
);

-- The tenders: NUMLIC the internal number and key, by which every other
-- table names a tender; PROCLIC the tender number the user knows, six
-- digits, "/" and the year's two ("000031/26"), which the messages cite and
-- the searches match. NUMPRO is the number within the modality, a whole
-- number (the layouts write it as text of up to nine characters).
-- The forms show the year ANO as ANOLIC and work the modality out of
-- MODLIC: the product keeps no columns of those names. COMP
-- (read as text of 12 by the forms) is wider here, which holds whatever
-- the product stores; LICIT is 30 characters; ENVIOTCE keeps two, as
-- the send months "00" to "12" need, though the tender picker reads one.
-- DATAE, the notice date, is a date and time: the product may store the
-- hour, so a range of days compares its date part.
CREATE TABLE CADLIC (
  NUMLIC INTEGER NOT NULL,
  PROCLIC VARCHAR(9),
  NUMPRO INTEGER,
  DISCR VARCHAR(1024),
  COMP VARCHAR(20),
  DATAE TIMESTAMP,
  EMPRESA INTEGER,
  ENVIOTCE VARCHAR(2),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- Registers sent once to the court, each with its sent flag.
CREATE TABLE TABPROJATIV (
  PROJATIV INTEGER NOT NULL,
  NOME VARCHAR(250),
  ENVIADO_TCE VARCHAR(1),
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

CREATE TABLE TABCATEC_SUB (
  VALIDO VARCHAR(1),
  ENVIADO_TCE VARCHAR(1)
);

CREATE TABLE RECTAB (
  VALIDO VARCHAR(1),
  ENVIADO_TCE VARCHAR(1)
);

CREATE TABLE CONPLA_TCE (
  BALCO VARCHAR(19) NOT NULL,
  TITCO VARCHAR(90),
  ENVIADO_TCE VARCHAR(1),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE TABLE DESCON (
  ENVIADO_TCE VARCHAR(1)
);

CREATE TABLE DESFOR_BANCO (
  BANCO VARCHAR(10),
  AGENCIA VARCHAR(10),
  CONTA VARCHAR(20),
  ENVIADO_TCE VARCHAR(1)
);

-- Commitments (the columns they are written with are added by the
-- commitments' schema); ESTORNOSEQ_ORDCRONOL the sequence code of a
-- reversal, ANO_RESTO the year a payable carried over was committed in
-- (a four-digit text, as the product keeps it).
CREATE TABLE DESPES (
  PKEMP INTEGER NOT NULL,
  NEMPG INTEGER,
  ANO_RESTO VARCHAR(4),
  ESTORNOSEQ_ORDCRONOL INTEGER,
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE TABLE CONTABANCO_SALDO (
  CONTA INTEGER NOT NULL,
  GRUPO INTEGER NOT NULL,
  DATA DATE NOT NULL,
  SALDO NUMERIC(18,2),
  CONSTRAINT PK_CONTABANCO_SALDO PRIMARY KEY (CONTA, GRUPO, DATA)
);

CREATE TABLE PPA_ACOES (
  CODACAO INTEGER NOT NULL,
  CODLEI INTEGER,
  SEQ_ORDCRO_NCORR INTEGER,
  CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODACAO)
);

CREATE TABLE PPA_METAS (
  CODMETA INTEGER NOT NULL,
  CODLEI INTEGER,
  DESCRICAO VARCHAR(100),
  CONSTRAINT PK_PPA_METAS PRIMARY KEY (CODMETA)
);

CREATE TABLE ADIANTAMENTO_CONFIG (
  NOVO VARCHAR(1)
);

CREATE VIEW GETNOVOADIANTAMENTO (VALOR) AS
  SELECT COALESCE((SELECT FIRST 1 NOVO FROM ADIANTAMENTO_CONFIG), 'S') FROM RDB$DATABASE;

SET TERM ^ ;

-- Client context of the accounting product; this program always runs
-- without one, the procedure only keeps the value for the session.
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(30), VALOR VARCHAR(30))
AS
BEGIN
  RDB$SET_CONTEXT('USER_SESSION', NOME, VALOR);
END^

-- Bank statement balance per account at a date (the latest one up to it).
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (CONTA INTEGER, GRUPO INTEGER, SALDOBANCO NUMERIC(18,2))
AS
BEGIN
  FOR SELECT S.CONTA, S.GRUPO, S.SALDO
        FROM CONTABANCO_SALDO S
       WHERE S.DATA = (SELECT MAX(X.DATA) FROM CONTABANCO_SALDO X
                        WHERE X.CONTA = S.CONTA AND X.GRUPO = S.GRUPO AND X.DATA <= :DATA)
        INTO :CONTA, :GRUPO, :SALDOBANCO
  DO SUSPEND;
END^

SET TERM ; ^
