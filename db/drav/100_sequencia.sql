-- What the sequence update reads and stamps on the accounting product's own
-- tables: the dates, amounts and kinds of commitments and settlements, the
-- budget line's extra-budgetary flags, and the payment apportionment. The
-- ledger PR_SEQGERENCIA (core) holds the last code of each month.

-- TPEM the commitment kind ("AN", "DA" annulments; its date, amount and
-- budget line come with the works).
ALTER TABLE DESPES ADD TPEM VARCHAR(2);

-- The settlement's date (its amount VADEM, negative for an annulment, comes
-- with the planning module).
ALTER TABLE VIEWLIQ ADD DATAE DATE;

-- RPROC "S" on an extra-budgetary line (EXTRA "S") of processed carried-over
-- payables.
ALTER TABLE DESDIS ADD RPROC VARCHAR(1);

-- The payment distribution: one row per paid part of an instalment; CHEQN
-- holds "DESCON" on discount parts, FICHAREC the discount's revenue line.
CREATE TABLE RATEIO_PAGAMENTO (
  ID INTEGER NOT NULL,
  PKEMP INTEGER,
  NUMSUB INTEGER,
  NEMPG INTEGER,
  DTLAN DATE,
  VALOR NUMERIC(18,2),
  CONTA INTEGER,
  CONTAD INTEGER,
  CHEQN VARCHAR(20),
  CHEQORDR INTEGER,
  FICHAREC INTEGER,
  EMPRESA INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_VIEWLIQ_DATAE ON VIEWLIQ (DATAE);

-- An agreement's amendment: the agreement by its number, the amendment's
-- date; amendments of one agreement on one date share their code.
ALTER TABLE CADCONVADITAMENTO ADD CONVENIO VARCHAR(20), ADD DTLAN DATE;
