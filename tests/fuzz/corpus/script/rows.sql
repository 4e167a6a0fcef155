INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (2, '±±¾©');
UPDATE LotteryInfo SET LotteryName = upper('x') WHERE LotteryID = 1DELETE FROM ChinaCanton WHERE AreaID = 2
DROP TABLE LotteryIssue
