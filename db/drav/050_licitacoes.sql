-- The tenders module: the tenders with their dates, state and reason, their
-- items and products, the bidding sessions with their participants,
-- proposals and opinions, the publications of the notice, the partners of
-- the participating companies, the committees and their members, the
-- suppliers' certificates, and the budget lines and agreements that fund
-- the items.

-- COMP is the tender's state: "-1" discarded, "0" to "7" the court's
-- situations; EXECUCAO_OBRA the works execution type (1 to 11). DTREAL,
-- the day the tender takes place, is a date and time in the product.
ALTER TABLE CADLIC ADD DTREAL TIMESTAMP, ADD DTENV DATE, ADD DTHOM DATE, ADD MOTIVO VARCHAR(500),
  ADD REGISTROPRECO VARCHAR(1), ADD EXECUCAO_OBRA VARCHAR(2), ADD PRAZOEX INTEGER, ADD DISCR9 VARCHAR(250);

-- The court's unit of measure of each unit the products use: the unit's
-- abbreviation (5, the key) and name (30); the court's code is up to four
-- characters.
CREATE TABLE CADUNIMEDIDA (
  SIGLA VARCHAR(5) NOT NULL,
  DESCRICAO VARCHAR(30),
  TCEMT_COD VARCHAR(4),
  CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

CREATE TABLE CADEST (
  CADPRO VARCHAR(11) NOT NULL,
  DISC1 VARCHAR(1024),
  UNID1 VARCHAR(10),
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- The items of a tender; LOTELIC is the batch as typed (a number is expected).
-- LOTELIC is 8 characters, the product CADPRO 11.
CREATE TABLE CADPROLIC (
  NUMLIC INTEGER NOT NULL,
  ITEM INTEGER NOT NULL,
  CADPRO VARCHAR(11),
  LOTELIC VARCHAR(8),
  FICHA INTEGER,
  CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

CREATE TABLE CADLIC_SESSAO (
  NUMLIC INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL,
  CONSTRAINT PK_CADLIC_SESSAO PRIMARY KEY (NUMLIC, SESSAO)
);

-- The participants of each bidding session: STATUS "A" active, "I"
-- disqualified, "N" not present; HABILITADO "N" for one not qualified.
CREATE TABLE PROLICS (
  NUMLIC INTEGER NOT NULL,
  CODIF INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL,
  STATUS VARCHAR(1),
  HABILITADO VARCHAR(1),
  CONSTRAINT PK_PROLICS PRIMARY KEY (NUMLIC, CODIF, SESSAO)
);

-- The proposals per supplier and item; SUBEM the classification (1 the
-- winner, 0 not classified), STATUS "C" classified.
CREATE TABLE CADPRO (
  NUMLIC INTEGER NOT NULL,
  CODIF INTEGER NOT NULL,
  ITEMORCPED INTEGER NOT NULL,
  CADPRO VARCHAR(20),
  QUAN1 NUMERIC(18,3),
  VAUN1 NUMERIC(18,2),
  VATO1 NUMERIC(18,2),
  SUBEM INTEGER,
  STATUS VARCHAR(1),
  CONSTRAINT PK_CADPRO PRIMARY KEY (NUMLIC, CODIF, ITEMORCPED)
);

-- The proposals of each bidding session (auctions).
CREATE TABLE CADPRO_PROPOSTA (
  NUMLIC INTEGER NOT NULL,
  CODIF INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL,
  STATUS VARCHAR(1)
);

-- Opinions (PARECERRESPDOC, the responsible's document, is 14 characters:
-- a formatted CPF or a CNPJ's digits):
-- PARECER "T" technical, "E" ..., "O" other, "C" ...
CREATE TABLE PARECERLIC (
  NUMLIC INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL,
  CODPARECER INTEGER NOT NULL,
  PARECER VARCHAR(1),
  PARECERDT DATE,
  PARECERRESPDOC VARCHAR(14),
  CONSTRAINT PK_PARECERLIC PRIMARY KEY (NUMLIC, SESSAO, CODPARECER)
);

-- The publications of a notice; TIPOPUBL "QUADRO DE AVISOS" for the notice board.
CREATE TABLE PUBLICLIC (
  NUMLIC INTEGER NOT NULL,
  CODIF INTEGER,
  TIPOPUBL VARCHAR(40),
  DTPUB DATE,
  NOMPUBL VARCHAR(500)
);

-- The partners of a supplier, each a supplier of its own (CODIF_SOCIO).
CREATE TABLE DESFOR_SOCIOS (
  CODIF INTEGER NOT NULL,
  CODIF_SOCIO INTEGER NOT NULL,
  DT_JUNTACOMER DATE,
  NUMREGISTRO VARCHAR(20),
  TIPOREGISTRO INTEGER,
  CARGOSOCIO INTEGER,
  CONSTRAINT PK_DESFOR_SOCIOS PRIMARY KEY (CODIF, CODIF_SOCIO)
);

-- The suppliers' certificates; TIPOCERT_TCE the court's certificate type.
CREATE TABLE DESFORCRC (
  CODIF INTEGER NOT NULL,
  TIPOCERT_TCE VARCHAR(2),
  DOCNUMCRC VARCHAR(40),
  DATAEMICRC DATE,
  DATAFIM DATE
);

CREATE TABLE COMISSAO (
  CODCOMISS INTEGER NOT NULL,
  CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

CREATE TABLE LICITCOMISS (
  NUMLIC INTEGER NOT NULL,
  CODCOMISS INTEGER NOT NULL,
  CONSTRAINT PK_LICITCOMISS PRIMARY KEY (NUMLIC, CODCOMISS)
);

-- The members of a committee: CARGO the role in it, CARGOTP the kind of
-- bond with the entity.
CREATE TABLE MEMBROS (
  CODCOMISS INTEGER NOT NULL,
  NOME VARCHAR(100),
  CPF VARCHAR(14),
  CARGO VARCHAR(60),
  CARGOTP VARCHAR(60)
);

-- The budget line of an item: its classification, its application code
-- and its entity.
ALTER TABLE DESDIS ADD EMPRESA INTEGER, ADD FUNCAO VARCHAR(2), ADD SUBFUNCAO VARCHAR(3), ADD PROGRAMA VARCHAR(4),
  ADD PROJATIV VARCHAR(4), ADD CATEGORIA VARCHAR(1), ADD GRUPO VARCHAR(1), ADD MODALIDADE VARCHAR(2),
  ADD ELEMENTO VARCHAR(2), ADD VINGRUPO VARCHAR(3), ADD VINCODIGO VARCHAR(3);

-- VINCULADO "S" for an application code tied to an agreement.
ALTER TABLE VINCODIGO ADD VINCULADO VARCHAR(1);

-- The agreement funded through an application code; PR_CODSIT its code in
-- the court's transfer system, once registered there.
ALTER TABLE CADCONV ADD VINGRUPO VARCHAR(3), ADD VINCODIGO VARCHAR(3), ADD CONVENIO VARCHAR(20), ADD PR_CODSIT VARCHAR(9);
