-- What the plan action settings and the realised goals show besides what
-- the layouts and the sequence update read: the future index and the unit
-- of measure of a goal, and the goals and amounts that an alteration adds
-- to an action.
ALTER TABLE PPA_METAS ADD INDICEF NUMERIC(18,2), ADD CODCADUNIMEDIDA INTEGER;
ALTER TABLE PPA_METAALT ADD INDICEF NUMERIC(18,2);
ALTER TABLE PPA_ACAOALT ADD META1 NUMERIC(18,2), ADD META2 NUMERIC(18,2), ADD META3 NUMERIC(18,2),
  ADD META4 NUMERIC(18,2), ADD ANO1 NUMERIC(18,2), ADD ANO2 NUMERIC(18,2), ADD ANO3 NUMERIC(18,2),
  ADD ANO4 NUMERIC(18,2);

-- A goal's realised measure is kept per reference month, as an action's is
-- (December's row is the one the evaluation sends).
ALTER TABLE PPA_METAS_APURA ADD MES VARCHAR(2) NOT NULL;
ALTER TABLE PPA_METAS_APURA DROP CONSTRAINT PK_PPA_METAS_APURA;
ALTER TABLE PPA_METAS_APURA ADD CONSTRAINT PK_PPA_METAS_APURA PRIMARY KEY (CODMETA, MES);
