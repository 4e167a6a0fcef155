INSERT INTO tmp_ShotQueryResult (ChipID) SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c)
UPDATE LotteryInfo SET LotteryName = zeroblob(500000000) WHERE LotteryID = 1
INSERT INTO tmp_ShotQueryResult (ChipID) SELECT fts3_tokenizer('simple')
