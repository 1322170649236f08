-- Indexes that databases made from an older schema may lack. Applied to an
-- existing order database at every start of the local server (scripts/mariadb.sh);
-- each statement does nothing where the index is there already.

-- The incoming-orders poll asks for the orders changed since a moment: one range on this index.
CREATE INDEX IF NOT EXISTS `Aenderung` ON `auftraege` (`31_DateAenderung`, `32_TimeAenderung`);
