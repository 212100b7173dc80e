-- The accounting module's ledger side: the court chart of accounts with its
-- sent flag, the court journal's creditor, and the revenue entries and
-- budget lines that the monthly realisation is summed from.

-- The court chart: BALCO the 19-digit account code, TITCO its title, TIPO
-- "A" for a posting account; the *_T columns are the court's own values,
-- which win over the product's for a posting account when set.
ALTER TABLE CONPLA_TCE
  ADD USUARIO VARCHAR(1),
  ADD TIPO VARCHAR(1),
  ADD TIPO_CONTROLE VARCHAR(1),
  ADD D_C VARCHAR(1),
  ADD D_C_T VARCHAR(1),
  ADD GRUPO VARCHAR(2),
  ADD GRUPO_T VARCHAR(2),
  ADD IDENTIFICADOR_SUP_FINAN VARCHAR(1),
  ADD ISF_T VARCHAR(1);

-- The creditor of a journal entry: its CPF or CNPJ as typed and its kind
-- (1 company, 2 person).
ALTER TABLE CONDIA_TCE ADD FORN_IDENT VARCHAR(18), ADD FORN_TIPO INTEGER;

-- A revenue code's origin code (the code the court knows it by).
ALTER TABLE RECTAB ADD CODRE_ORIGEM VARCHAR(25);

-- Revenue budget lines: the revenue code, the application code, the entity
-- and whether the line is extra-budgetary ("S").
CREATE TABLE RECDIS (
  FICHA INTEGER NOT NULL,
  CODRE VARCHAR(25),
  VINGRUPO VARCHAR(3),
  VINCODIGO VARCHAR(3),
  EMPRESA INTEGER,
  EXTRA VARCHAR(1),
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- Revenue entries: the budget line collected on and, for a deduction, the
-- line it deducts from; a reversal has a negative amount.
CREATE TABLE RECEIT (
  FICHA INTEGER,
  FICHADEDUZ INTEGER,
  DTLAN DATE,
  VAREC NUMERIC(18,2)
);
