-- What the sequence update's payment, cash-book, deposit, debt, collection
-- and fuel steps read and write beyond what the staging tables and the
-- accounting tables already hold.

-- An instalment's description (the instalments come with the payments).
ALTER TABLE DESSUB ADD PRODU VARCHAR(2000);

-- The discounts withheld from an instalment, each on a revenue line; COMP
-- "S" when the discount is part of the payment.
CREATE TABLE DESCSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  COMP VARCHAR(1),
  VALOR NUMERIC(18,2)
);

-- A payment's commitment, instalment, cheque order and the revenue line of
-- a discount; a reversal's distribution row and the instalment it reverses.
ALTER TABLE PR_PAGAMENTOS ADD PKEMP INTEGER, ADD NUMSUB INTEGER, ADD CHEQORDR INTEGER, ADD FICHADESCO INTEGER;
ALTER TABLE PR_PAGAMENTOS_EST ADD IDRATEIO INTEGER, ADD PKEMP INTEGER, ADD NUMSUB INTEGER, ADD NUMSUBA INTEGER;

-- The bank movement's commitment and instalment of a payment row and
-- whether the row is a consignation, by which the payments find their
-- movement.
ALTER TABLE PR_MOVIMENTODIARIOBANCO ADD ANOAPLIC INTEGER, ADD PKEMP INTEGER, ADD NUMSUB INTEGER,
  ADD CONSIGNA VARCHAR(1);
ALTER TABLE PR_MOVIMENTODIARIOCAIXA ADD DESCONTO VARCHAR(1), ADD PKEMP INTEGER, ADD NUMSUB INTEGER,
  ADD CONSIGNA VARCHAR(1), ADD ORDCAIREG INTEGER;

-- The cash book's sources as the movement steps read them: a transfer's
-- origin account, the accounts of a transfer between entities and its
-- value, a revenue order's value, the instalment of a revenue entry and of
-- a payment order's item, a creditor's default bank account (an account's
-- application code and court account come with the ledger).
ALTER TABLE TRANSFERENCIA ADD CONTAORIGEM VARCHAR(12), ADD CONTADORIGEM INTEGER;
ALTER TABLE TRANSFENTIDADE ADD CONTAORIGEM VARCHAR(20), ADD CONTADORIGEM INTEGER, ADD CONTADESTINO VARCHAR(20),
  ADD CONTADDESTINO INTEGER, ADD VALOR NUMERIC(18,2);
ALTER TABLE ORDCRE ADD VALOR NUMERIC(18,2);
ALTER TABLE RECEIT ADD NUMSUB INTEGER;
ALTER TABLE SUBORD ADD NUMSUB INTEGER;
ALTER TABLE DESFOR_BANCO ADD PADRAO VARCHAR(1);

-- The bank movement keeps the cash book's account as it is written there.
ALTER TABLE PR_MOVIMENTODIARIOBANCO ALTER CONTA TYPE VARCHAR(20);
-- A reversal's commitment, instalment and cheque order; the cash reversal
-- also its cash-book rows.
ALTER TABLE PR_MOVIMENTODIARIOBANCOEST ADD PKEMP INTEGER, ADD NUMSUB INTEGER, ADD CHEQORD INTEGER;
ALTER TABLE PR_MOVIMENTODIARIOCAIXAEST ADD PKEMP INTEGER, ADD NUMSUB INTEGER, ADD CHEQORD INTEGER,
  ADD ORDCAIREG INTEGER, ADD ORDCAIREG_ORIG INTEGER;
-- A transfer between entities: the cash-book row, its order or cheque.
ALTER TABLE PR_TRANSFERENCIAFINANCEIRA ADD ORDCAI_REG INTEGER, ADD ORDCRE INTEGER, ADD CHEQORD INTEGER,
  ADD TRANSFENTIDADE INTEGER;

-- The funded debt's instalments (the contracts come with the payments) and
-- the instalments' movements (TIPO_LAN the kind; a reversal points at the movement it
-- reverses; a payment at its commitment and instalment).
CREATE TABLE DIVIDA_PARCELA (
  PKDIVPARC INTEGER NOT NULL,
  PKDIV INTEGER,
  CONSTRAINT PK_DIVIDA_PARCELA PRIMARY KEY (PKDIVPARC)
);
CREATE TABLE DIVIDA_PARCELA_MOV (
  PKDIVMOV INTEGER NOT NULL,
  PKDIVPARC INTEGER,
  TIPO_LAN VARCHAR(2),
  DTLAN DATE,
  VALOR NUMERIC(18,2),
  DESCR VARCHAR(500),
  PKEMP INTEGER,
  NUMSUB INTEGER,
  PKDIVMOV_ORIG INTEGER,
  CONSTRAINT PK_DIVIDA_PARCELA_MOV PRIMARY KEY (PKDIVMOV)
);
-- The movement an ingress or write-off row stands for, by which its
-- reversal finds it; the cash-book row of its payment.
ALTER TABLE PR_INGRESSOATUALIZACAODIVIDA ADD ORDCAIREG INTEGER, ADD SEQUENCIA INTEGER;
ALTER TABLE PR_BAIXADIVIDA ADD EVENTO VARCHAR(10), ADD SEQUENCIA INTEGER, ADD IDRATEIO INTEGER;
ALTER TABLE PR_ESTORNOBAIXADIVIDA ADD IDRATEIO_ORIG INTEGER, ADD IDRATEIO INTEGER;

-- A revenue entry's payer, history and the entry it annuls.
ALTER TABLE RECEIT ADD NLANC_ANULA INTEGER, ADD CODIF INTEGER, ADD HISTO VARCHAR(120);

-- The bank and branch of a reconciliation item's account.
ALTER TABLE ORVANDEL_CONCILIACAO ADD BANCO VARCHAR(10), ADD AGENCIA VARCHAR(10);

-- Realisable credits and restitutable deposits: the extra-budgetary lines
-- with their creditor, the deposit line's extra-budgetary line, a revenue
-- entry's account; the staging rows' line, year, entry and commitment.
CREATE TABLE EXTRA (
  EXTRA INTEGER NOT NULL,
  CODIF INTEGER,
  CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA)
);
ALTER TABLE RECDIS ADD FICHA_EXTRA INTEGER;
ALTER TABLE DESDIS ADD FICHA_EXTRA INTEGER;
ALTER TABLE RECEIT ADD CONTA VARCHAR(12), ADD CONTAD INTEGER;
ALTER TABLE PR_MOVIMENTOREALIZAVEL ADD IDORIGDEST INTEGER, ADD FICHA INTEGER, ADD ANO INTEGER,
  ADD ANOAPLICPLANO INTEGER, ADD RECEIT INTEGER, ADD PKEMP INTEGER, ADD NUMSUB INTEGER, ADD IDPESSOA_NEMPG INTEGER;
ALTER TABLE PR_DEPOSRESTITU ADD FICHA INTEGER, ADD ANO INTEGER, ADD ANOAPLICPLANO INTEGER, ADD PKEMP INTEGER,
  ADD NUMSUB INTEGER;
ALTER TABLE PR_DEPOSRESTITU_EST ADD ANO INTEGER, ADD NUMSUB INTEGER;
