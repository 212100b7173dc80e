-- What the sequence update reads and stamps on the accounting product's own
-- tables: the dates, amounts and kinds of commitments and settlements, the
-- budget line's extra-budgetary flags, and the payment apportionment. The
-- ledger PR_SEQGERENCIA (core) holds the last code of each month.

-- The commitment kind TPEM ("AN", "DA" annulments), the settlement's date
-- DATAE, the budget line's RPROC and the payment distribution
-- RATEIO_PAGAMENTO come with the commitments. The sequence update reads the
-- distribution's account, cheque and discount revenue line as well: CHEQN
-- holds "DESCON" on discount parts, FICHAREC the discount's revenue line.
ALTER TABLE RATEIO_PAGAMENTO ADD CONTA INTEGER, ADD CONTAD INTEGER, ADD CHEQN VARCHAR(20),
  ADD CHEQORDR INTEGER, ADD FICHAREC INTEGER;

-- An agreement's amendment: the agreement by its number, the amendment's
-- date; amendments of one agreement on one date share their code.
ALTER TABLE CADCONVADITAMENTO ADD CONVENIO VARCHAR(20), ADD DTLAN DATE;
