-- What the export engine reads and writes besides the core objects: the
-- revenue origins, the expense authorisers, the creditors and the numbering
-- of their bank accounts.

ALTER TABLE RECTAB ADD CODRE VARCHAR(25), ADD TIPO VARCHAR(1);

CREATE TABLE TABAUTORIZADOR (
  CODIGO INTEGER NOT NULL,
  PODER VARCHAR(2),
  ORGAO VARCHAR(3),
  UNIDADE VARCHAR(2),
  CPF VARCHAR(14),
  NOME VARCHAR(100),
  CONSTRAINT PK_TABAUTORIZADOR PRIMARY KEY (CODIGO)
);

CREATE TABLE DESFOR (
  CODIF INTEGER NOT NULL,
  NOME VARCHAR(100),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

ALTER TABLE DESFOR_BANCO ADD CODIF INTEGER, ADD SEQ_ORDCRO INTEGER;

-- A monthly run of an entity holds the entity's row here in a transaction
-- it never commits: a second station's run of the same entity waits for it
-- or is told, and the row goes with the run (or with its connection).
CREATE TABLE ORVANDEL_GERACAO (
  EMPRESA INTEGER NOT NULL,
  CONSTRAINT PK_ORVANDEL_GERACAO PRIMARY KEY (EMPRESA)
);
