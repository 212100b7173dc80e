-- What the sequence update's journal, quantity, fiscal document and plan
-- steps read on the accounting product's own tables and what they write
-- beyond the staging tables' first columns.

-- ---------------------------------------------------------------- plan
-- A plan or guidelines law: its last year and the date it was sent.
ALTER TABLE PPA_CADASTRO ADD ANOFIM VARCHAR(4), ADD DTENVIO DATE;
-- Another law's module ("5" numbers its actions by the project's first digit).
ALTER TABLE CAD_LEISDIVERSAS ADD MODULO VARCHAR(3);
-- A program of a law: new ("NV") or included ("IN"), and its justification.
ALTER TABLE PPA_PROGRAMA ADD TIPO_LANC VARCHAR(2), ADD JUSTIF VARCHAR(1000);
-- The program register's classification (1 final, 2 not), objective and
-- target public with its court code.
ALTER TABLE TABPROGRAMA ADD CLASSIF INTEGER, ADD OBJETIVO VARCHAR(1000), ADD PUBLICO VARCHAR(250),
  ADD TCE_PUBLICO VARCHAR(3);
-- A program's amendment by a law ("EX" excluded).
CREATE TABLE PPA_PROGALT (
  CODALT INTEGER NOT NULL,
  CODPROG INTEGER,
  CODLEI INTEGER,
  SITUACAO VARCHAR(2),
  CONSTRAINT PK_PPA_PROGALT PRIMARY KEY (CODALT)
);
-- An action's court movement kind, nature, send month and goals per plan
-- year.
ALTER TABLE PPA_ACOES ADD TIPOMOVTCE VARCHAR(1), ADD NATUREZA VARCHAR(2), ADD ENVIOTCE VARCHAR(2),
  ADD META1 NUMERIC(18,2), ADD META2 NUMERIC(18,2), ADD META3 NUMERIC(18,2), ADD META4 NUMERIC(18,2);
-- An action's amendment: its own key and nature.
ALTER TABLE PPA_ACAOALT ADD CODALT INTEGER, ADD NATUREZA VARCHAR(2);
-- A goal's indicator type and nature, its expected index and unit.
ALTER TABLE PPA_METAS ADD TIPOINDIC VARCHAR(3), ADD NATURINDIC VARCHAR(2), ADD INDICER NUMERIC(18,2),
  ADD UNIDADE VARCHAR(10);
ALTER TABLE PPA_METAALT ADD INDICER NUMERIC(18,2);
-- A project's or activity's kind and court product code.
ALTER TABLE TABPROJATIV ADD TIPO VARCHAR(1), ADD PRODUTO_TCE INTEGER;

-- The movement's amending law, always 0 as the update writes it.
ALTER TABLE PR_MOVIMENTOPROGRAMA ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOINDICADOR ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOACAO ADD CODLEI_MOV INTEGER;
ALTER TABLE PR_MOVIMENTOACAOANO ADD CODLEI_MOV INTEGER;
