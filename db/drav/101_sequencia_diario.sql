-- What the sequence update's journal, quantity, fiscal document and plan
-- steps read on the accounting product's own tables and what they write
-- beyond the staging tables' first columns.

-- ---------------------------------------------------------------- plan
-- A plan or guidelines law: its last year and the date it was sent.
ALTER TABLE PPA_CADASTRO ADD ANOFIM VARCHAR(4), ADD DTENVIO DATE;
-- Another law's module ("5" numbers its actions by the project's first digit).
ALTER TABLE CAD_LEISDIVERSAS ADD MODULO VARCHAR(10);
-- A program of a law: new ("NV") or included ("IN"), and its justification.
ALTER TABLE PPA_PROGRAMA ADD TIPO_LANC VARCHAR(2), ADD JUSTIF VARCHAR(1000);
-- The program register's classification (1 final, 2 not), objective and
-- target public with its court code.
ALTER TABLE TABPROGRAMA ADD CLASSIF INTEGER, ADD OBJETIVO VARCHAR(1000), ADD PUBLICO VARCHAR(250),
  ADD TCE_PUBLICO VARCHAR(3);
-- A program's amendment by a law ("EX" excluded).
CREATE TABLE PPA_PROGALT (
  CODPROG INTEGER,
  CODLEI INTEGER,
  SITUACAO VARCHAR(2)
);
-- An action's court movement kind (1 to 4), nature (both integers in the
-- product), send month and goals per plan year.
ALTER TABLE PPA_ACOES ADD TIPOMOVTCE INTEGER, ADD NATUREZA INTEGER, ADD ENVIOTCE VARCHAR(2),
  ADD META1 NUMERIC(18,2), ADD META2 NUMERIC(18,2), ADD META3 NUMERIC(18,2), ADD META4 NUMERIC(18,2);
-- An action's amendment: its own key and nature.
ALTER TABLE PPA_ACAOALT ADD CODALT INTEGER NOT NULL, ADD NATUREZA VARCHAR(2);
-- The amendment's key: the numbering stamps it by CODALT.
ALTER TABLE PPA_ACAOALT ADD CONSTRAINT PK_PPA_ACAOALT PRIMARY KEY (CODALT);
-- A goal's indicator type and nature, its expected index and unit.
ALTER TABLE PPA_METAS ADD TIPOINDIC VARCHAR(3), ADD NATURINDIC VARCHAR(1), ADD INDICER NUMERIC(18,2),
  ADD UNIDADE VARCHAR(5);
ALTER TABLE PPA_METAALT ADD INDICER NUMERIC(18,2);
-- A project's or activity's kind and court product code.
ALTER TABLE TABPROJATIV ADD TIPO VARCHAR(1), ADD PRODUTO_TCE INTEGER;

-- The movement's amending law, always 0 as the update writes it.
ALTER TABLE PR_MOVIMENTOPROGRAMA ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOINDICADOR ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOACAO ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOACAOANO ADD CODLEI_MOV INTEGER;

-- ---------------------------------------------------------------- journal
-- A journal line's key in the entry (CHAVE), its own financial indicator
-- ("F"/"P"), expense classification, revenue code, text and group.
ALTER TABLE CONDIA_TCE ADD CHAVE VARCHAR(30), ADD ISF VARCHAR(1), ADD CDCATEC VARCHAR(20), ADD CODRE VARCHAR(25),
  ADD DISCRI VARCHAR(500), ADD GRUPO INTEGER;
-- The funded-debt register's court accounts.
CREATE TABLE CADDIVIDA_FUNDADA (
  BALCO_TCE VARCHAR(19)
);
-- The entry numbers the journal grouping draws.
CREATE SEQUENCE GEN_CONPLA_SAGRES_ID;
-- The journal line a staging row came from.
ALTER TABLE PR_DIARIOCONTABILIDADE ADD SEQCONDIA_TCE INTEGER;

-- ---------------------------------------------------------------- settlements
-- A settlement's description and its items: quantity, unit price, unit,
-- the court's expense category and object, the tender item and batch.
ALTER TABLE VIEWLIQ ADD PRODU VARCHAR(1000);
CREATE TABLE VIEWLIQ_ITEM (
  PKEMP INTEGER NOT NULL,
  NUMLIQ INTEGER NOT NULL,
  ITEM INTEGER NOT NULL,
  QTD NUMERIC(18,3),
  VLUNIT NUMERIC(18,2),
  UND VARCHAR(10),
  CATEG_DESP_TCE VARCHAR(2),
  OBJ_DESP_TCE VARCHAR(20),
  ITEMLIC VARCHAR(10),
  LOTELIC VARCHAR(10),
  CONSTRAINT PK_VIEWLIQ_ITEM PRIMARY KEY (PKEMP, NUMLIQ, ITEM)
);
-- The tender's winning suppliers.
CREATE TABLE PROLIC (
  NUMLIC INTEGER NOT NULL,
  CODIF INTEGER NOT NULL,
  CONSTRAINT PK_PROLIC PRIMARY KEY (NUMLIC, CODIF)
);
-- The staged quantities: the value, the discount and the stock entry's
-- year and quantity; an annulment's reason as long as the settlement's
-- description.
ALTER TABLE PR_VIEWLIQ_QUANT ADD VLITEM NUMERIC(18,2), ADD VLDESCO NUMERIC(18,2), ADD ANO_ENTRADA VARCHAR(4),
  ADD QTDE_ENTRADA NUMERIC(18,3);
ALTER TABLE PR_VIEWLIQ_QUANTEST ALTER MOTIVO TYPE VARCHAR(1000);
