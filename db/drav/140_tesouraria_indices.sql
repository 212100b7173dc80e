-- The creditors' bank accounts are looked up by their creditor: the month's
-- payments by the account each cheque was paid into, the numbering and the
-- sent flag of the new accounts.
CREATE INDEX IX_DESFOR_BANCO_CODIF ON DESFOR_BANCO (CODIF);
