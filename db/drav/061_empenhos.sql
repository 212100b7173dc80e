-- The commitments and settlements of the accounting product: the
-- commitments with their reversals, the settlements with their reversals,
-- their invoices and other fiscal documents, the users who settle, the
-- tenders commitments name, the payments of the settled parts, and the
-- procedure that finds what is still payable at a date.

-- A commitment (VADEM > 0) or a reversal of one (VADEM < 0, PKEMPA the
-- commitment it reverses): DATAE its date, SATUA the balance committed
-- before it, FICHA its budget line, TPEM its kind ("OR" ordinary, "GL"
-- global, "ES" estimate, "AD" advance, "AN" and "DA" cancellations), the
-- expense classification, the application code, PRODU
-- its history, LICIT and NUMLIC its tender, NPROCLIQUID "S" for a payable
-- carried over and settled, CATEC the expense category code, FOLHA_CTRL_ID
-- set on payroll commitments, DT_INSERIR the day the row was entered (a
-- carried-over payable is entered at the opening with its own old date).
-- Its creditor CODIF comes with the treasury's columns.
ALTER TABLE DESPES
  ADD PKEMPA INTEGER,
  ADD DATAE DATE,
  ADD VADEM NUMERIC(18,2),
  ADD SATUA NUMERIC(18,2),
  ADD FICHA INTEGER,
  ADD TPEM VARCHAR(2),
  ADD CATEGORIA VARCHAR(1),
  ADD GRUPO VARCHAR(1),
  ADD MODALIDADE VARCHAR(2),
  ADD ELEMENTO VARCHAR(2),
  ADD DESDOBRO VARCHAR(2),
  ADD SUBDESDOBRO VARCHAR(2),
  ADD VINGRUPO VARCHAR(3),
  ADD VINCODIGO VARCHAR(3),
  ADD PRODU VARCHAR(2000),
  ADD LICIT VARCHAR(60),
  ADD NUMLIC INTEGER,
  ADD NPROCLIQUID VARCHAR(1),
  ADD CATEC VARCHAR(20),
  ADD FOLHA_CTRL_ID INTEGER,
  ADD DT_INSERIR DATE;

-- An expense budget line: EXTRA "S" for an extra-budgetary line (those
-- whose account BALCO begins with 3211 hold the payables carried over),
-- RPROC "S" when its payables were settled (processed).
ALTER TABLE DESDIS ADD EXTRA VARCHAR(1), ADD BALCO VARCHAR(19), ADD RPROC VARCHAR(1);

-- An application code whose FILTROPADRAO contains "COVID19" is a COVID-19
-- source.
ALTER TABLE VINCODIGO ADD FILTROPADRAO VARCHAR(100);

-- A settlement (VADEM > 0) or a reversal of one (VADEM < 0, NUMSUBA the
-- settlement it reverses) of commitment PKEMP: DOC the document typed,
-- LOGIN and LOGIN_NUMERO the user who settled it (its amount VADEM is the
-- planning's schema's). DATAE, the settlement's date, is a date and time in
-- the product.
ALTER TABLE VIEWLIQ
  ADD NUMSUBA INTEGER,
  ADD DATAE TIMESTAMP,
  ADD DOC VARCHAR(100),
  ADD LOGIN VARCHAR(30),
  ADD LOGIN_NUMERO INTEGER;

-- The invoices of a settlement (a negative VALOR reverses one).
CREATE TABLE NOTA (
  PKEMP INTEGER,
  NUMSUB INTEGER,
  NOTA VARCHAR(30),
  TIPOSERIE VARCHAR(10),
  SERIE VARCHAR(50),
  DTLAN DATE,
  VALOR NUMERIC(18,2)
);

-- The other fiscal documents of a settlement; TIPODOC 1 is an invoice kept
-- in NOTA.
CREATE TABLE VIEWLIQ_DOCFISCAL (
  PKEMP INTEGER,
  NUMSUB INTEGER,
  TIPODOC INTEGER,
  NUMDOC VARCHAR(30),
  TIPOSERIE VARCHAR(10),
  SERIE VARCHAR(50),
  DATADOC DATE,
  VALORDOC NUMERIC(18,2)
);

-- The tenders a commitment can name by NUMLIC.
CREATE TABLE CADLICITACAO (
  NLICITACAO INTEGER NOT NULL,
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

-- The payment of a settled part: VALOR negative for a reversal.
CREATE TABLE RATEIO_PAGAMENTO (
  ID INTEGER NOT NULL,
  PKEMP INTEGER,
  NUMSUB INTEGER,
  NEMPG INTEGER,
  DTLAN DATE,
  VALOR NUMERIC(18,2),
  EMPRESA INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

-- The court's expense category and object of a settled item.
ALTER TABLE PR_VIEWLIQ_QUANT ALTER CATEG_DESP TYPE VARCHAR(3), ALTER OBJETO_DESP TYPE VARCHAR(9);

SET TERM ^ ;

-- What each commitment dated before DATA ("dd.mm.yyyy") still owes at that
-- date: PROCESSADO what was settled and not paid, NPROCESSADO what was
-- committed (net of its reversals) and not settled; the commitments that
-- owe nothing are left out.
CREATE PROCEDURE CALCULA_APAGAR (DATA VARCHAR(10))
RETURNS (PKEMP INTEGER, NEMPG INTEGER, PROCESSADO NUMERIC(18,2), NPROCESSADO NUMERIC(18,2))
AS
DECLARE VARIABLE DT DATE;
DECLARE VARIABLE EMPENHADO NUMERIC(18,2);
DECLARE VARIABLE LIQUIDADO NUMERIC(18,2);
DECLARE VARIABLE PAGO NUMERIC(18,2);
BEGIN
  DT = CAST(DATA AS DATE);
  FOR SELECT E.PKEMP, E.NEMPG,
             E.VADEM + COALESCE((SELECT SUM(R.VADEM) FROM DESPES R
                                  WHERE R.PKEMPA = E.PKEMP AND R.VADEM < 0 AND R.DATAE < :DT), 0),
             COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE < :DT), 0),
             COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = E.PKEMP AND P.DTLAN < :DT), 0)
        FROM DESPES E
       WHERE E.VADEM > 0 AND E.DATAE < :DT
       ORDER BY E.PKEMP
        INTO :PKEMP, :NEMPG, :EMPENHADO, :LIQUIDADO, :PAGO
  DO BEGIN
    PROCESSADO = LIQUIDADO - PAGO;
    NPROCESSADO = EMPENHADO - LIQUIDADO;
    IF (PROCESSADO <> 0 OR NPROCESSADO <> 0) THEN
      SUSPEND;
  END
END^

SET TERM ; ^
