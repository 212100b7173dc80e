-- The treasury module: the entities' bank accounts with their agencies, the
-- details of each account with its application code, the creditors' bank
-- accounts with the city of their agency, and the treasurer who answers for
-- the accounts of an entity (the years of the term).

-- CONTA is the account's reduced code (digits, "." and "-" as typed), CONTAC
-- the complete number at the bank, BALCO the ledger account of the
-- accounting system, DTLAN the opening date, DATA_ENCERRA the closing date
-- (empty while open), RECUR the account's description.
ALTER TABLE DESCON
  ADD CONTA VARCHAR(20),
  ADD EMPRESA INTEGER,
  ADD BANCO VARCHAR(10),
  ADD AGENCIA VARCHAR(10),
  ADD CONTAC VARCHAR(20),
  ADD BALCO VARCHAR(19),
  ADD DTLAN DATE,
  ADD DATA_ENCERRA DATE,
  ADD NOME_COMPLETO VARCHAR(150),
  ADD RECUR VARCHAR(100);

-- No key: an account's sent flag is set by CONTA, but the chamber may have
-- an account of the same reduced code as the town hall's. The program
-- indexes CONTA itself.

-- CONTAD is the detail code, BALCO_DRAV the detail's ledger account and
-- BALCO_TCE its court account.
CREATE TABLE DESCON_DETALHE (
  CONTA VARCHAR(20) NOT NULL,
  CONTAD INTEGER NOT NULL,
  VINCODIGO VARCHAR(3),
  BALCO_DRAV VARCHAR(19),
  BALCO_TCE VARCHAR(19),
  CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, CONTAD)
);

-- CODCIDADE is the seven-digit IBGE code of the agency's city.
CREATE TABLE AGENCIA (
  AGENCIA VARCHAR(10) NOT NULL,
  NOMEAGENCIA VARCHAR(60),
  CODCIDADE INTEGER,
  UF VARCHAR(2),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA)
);

ALTER TABLE DESFOR_BANCO ADD UF VARCHAR(2), ADD CODCIDADE INTEGER;

-- The treasurer's CPF and the first and last year of the term (four-digit
-- texts, as every term year of the entity).
ALTER TABLE TABEMPRESA ADD CPF_TESOU VARCHAR(14), ADD INIMANDATO_TESOU VARCHAR(4), ADD FIMMANDATO_TESOU VARCHAR(4);

-- A bank movement's account is the account's reduced code, as typed.
ALTER TABLE PR_MOVIMENTODIARIOBANCO ALTER CONTA TYPE VARCHAR(20);

-- The court journal line's bank account and detail, and the application
-- code's group, which the opening balances of bank and cash are summed by.
ALTER TABLE CONDIA_TCE ADD CONTA VARCHAR(20), ADD CONTAD INTEGER, ADD VINGRUPO VARCHAR(3);

-- The cash and bank entries of the accounting product: REG the entry, the
-- account and detail it moves, NOME its history, DTLAN its date,
-- DTCONCILIA the day the bank compensated it, CHEQN the document
-- ("DESCON" for a discount), and what the entry came from: a transfer
-- between accounts (NTRANSF), a revenue order (ORDCRE) or a payment cheque
-- (CHEQORD).
CREATE TABLE ORDCAI (
  REG INTEGER NOT NULL,
  CONTA VARCHAR(20),
  CONTAD INTEGER,
  NOME VARCHAR(150),
  DTLAN DATE,
  DTCONCILIA DATE,
  DEBIT NUMERIC(18,2),
  CREDI NUMERIC(18,2),
  CHEQN VARCHAR(30),
  TIPODOCFINAN VARCHAR(2),
  NTRANSF INTEGER,
  ORDCRE INTEGER,
  CHEQORD INTEGER,
  CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);

-- A transfer between the entity's accounts: the destination account and
-- detail, its document (up to 30 characters, as every document number of
-- the cash book and its sources) and document type. Its accounts are 12
-- characters.
CREATE TABLE TRANSFERENCIA (
  NTRANSF INTEGER NOT NULL,
  CONTADESTINO VARCHAR(12),
  CONTADDESTINO INTEGER,
  CHEQN VARCHAR(30),
  TIPODOCFINAN INTEGER,
  CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (NTRANSF)
);

-- A transfer between entities (the origin and destination entity) with its
-- cheque and document type.
CREATE TABLE TRANSFENTIDADE (
  TRANSFENTIDADE INTEGER NOT NULL,
  ENTIDADEORIGEM INTEGER,
  ENTIDADEDESTINO INTEGER,
  CHEQUE VARCHAR(30),
  TIPODOCFINAN VARCHAR(2),
  CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)
);

-- A revenue order, the transfer from another entity it receives, when it
-- is one.
CREATE TABLE ORDCRE (
  ORDCRE INTEGER NOT NULL,
  TRANSFENTIDADE INTEGER,
  CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- A revenue entry's order, its number (NLANC, the entry's key), the
-- commitment it discounts from (set for a discount), its document number
-- and type; the court account of a revenue budget line.
ALTER TABLE RECEIT ADD ORDCRE INTEGER, ADD NLANC INTEGER NOT NULL, ADD PKEMP INTEGER, ADD CHEQUE VARCHAR(30),
  ADD TIPODOCFINAN INTEGER;
ALTER TABLE RECEIT ADD CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC);
ALTER TABLE RECDIS ADD BALCO_TCE VARCHAR(19);

-- A payment order with its creditor, its items (the commitments it pays)
-- and its cheques, each with the creditor's bank account it is paid into.
CREATE TABLE ORDPAG (
  ORDPG INTEGER NOT NULL,
  CODIF INTEGER,
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE TABLE SUBORD (
  ORDPG INTEGER NOT NULL,
  PKEMP INTEGER NOT NULL
);

-- A cheque is keyed by its order, its number and the account it is drawn
-- on, as in the product: one number may come back under another order or
-- account. The account is 12 characters and its creditor bank, agency and
-- account 3, 6 and 15.
-- CHEQN is the document number, up to 30 characters.
CREATE TABLE CHEQORD (
  CHEQORD INTEGER NOT NULL,
  ORDPG INTEGER NOT NULL,
  CONTA VARCHAR(12) NOT NULL,
  CHEQN VARCHAR(30),
  VALOR NUMERIC(18,2),
  TIPODOCFINAN INTEGER,
  DESFOR_BANCO VARCHAR(3),
  DESFOR_AGENCIA VARCHAR(6),
  DESFOR_CONTA VARCHAR(15),
  CONSTRAINT PK_CHEQORD PRIMARY KEY (ORDPG, CHEQORD, CONTA)
);

-- A commitment's creditor and the transfer to another entity it pays (its
-- budget line FICHA comes with the commitments' own columns); the court
-- account of an expense budget line.
ALTER TABLE DESPES ADD CODIF INTEGER, ADD TRANSFENTIDADE INTEGER;
ALTER TABLE DESDIS ADD BALCO_TCE VARCHAR(19);
