-- Schema and shipped rows of the program's database (data/qor.db in the data folder).
-- Texts are UTF-8. Dates are "yyyy-mm-dd hh:nn:ss" text; an unknown date is null.

-- Lottery types. TypeID 1: welfare lottery (福彩), 0: sports lottery (体彩).
-- Built-in types have ids below 100000; the type editor numbers its own from 100001.
CREATE TABLE LotteryInfo (
  LotteryID   INTEGER PRIMARY KEY,
  LotteryName TEXT NOT NULL,
  TypeID      INTEGER NOT NULL DEFAULT 0,
  RuleID      INTEGER NOT NULL DEFAULT 0,
  ResultID    INTEGER NOT NULL DEFAULT 0
);

-- Regions, and where each type is sold.
CREATE TABLE ChinaCanton (
  AreaID   INTEGER PRIMARY KEY,
  AreaName TEXT NOT NULL
);
CREATE TABLE LotteryArea (
  LotteryID INTEGER NOT NULL,
  AreaID    INTEGER NOT NULL,
  PRIMARY KEY (LotteryID, AreaID)
);

-- The shape of a bet: base positions, then special positions, each with its digit range.
CREATE TABLE TradLotteryRule (
  RuleID        INTEGER PRIMARY KEY,
  BaseCodeCount INTEGER NOT NULL DEFAULT 0,
  BaseCodeMin   INTEGER NOT NULL DEFAULT 0,
  BaseCodeMax   INTEGER NOT NULL DEFAULT 9,
  SpecCodeCount INTEGER NOT NULL DEFAULT 0,
  SpecCodeMin   INTEGER NOT NULL DEFAULT 0,
  SpecCodeMax   INTEGER NOT NULL DEFAULT 9,
  WantSeqShot   INTEGER NOT NULL DEFAULT 0
);

-- Prize grades of a prize table. ShotType is the matching rule of the prize query.
CREATE TABLE BonusGrade (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  ResultID       INTEGER NOT NULL,
  GradeID        INTEGER NOT NULL,
  GradeName      TEXT,
  GradeMemo      TEXT,
  ShotType       TEXT,
  GradeBounsMemo TEXT,
  GradeBouns     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BonusGrade_Result ON BonusGrade (ResultID, GradeID);

-- One row per issue (YYYYNNN); Result is empty or null before the draw.
CREATE TABLE LotteryIssue (
  LotteryID INTEGER NOT NULL,
  Issue     TEXT NOT NULL,
  EndTime   TEXT,
  Result    TEXT,
  Sale      INTEGER DEFAULT 0,
  Count1    INTEGER DEFAULT 0,
  Count2    INTEGER DEFAULT 0,
  Count3    INTEGER DEFAULT 0,
  Bonus1    INTEGER DEFAULT 0,
  Bonus2    INTEGER DEFAULT 0,
  Bonus3    INTEGER DEFAULT 0,
  Machine   TEXT,
  Ball      TEXT,
  PRIMARY KEY (LotteryID, Issue)
);
CREATE INDEX LotteryIssue_EndTime ON LotteryIssue (LotteryID, EndTime);

-- Omissions per drawn issue: BitId 0 counts draws since a digit came anywhere, BitId k since it
-- came at position k, up to and including the issue.
CREATE TABLE LotteryStat (
  LotteryID INTEGER NOT NULL,
  Issue     TEXT NOT NULL,
  BitId     INTEGER NOT NULL,
  Miss0 INTEGER NOT NULL DEFAULT 0,
  Miss1 INTEGER NOT NULL DEFAULT 0,
  Miss2 INTEGER NOT NULL DEFAULT 0,
  Miss3 INTEGER NOT NULL DEFAULT 0,
  Miss4 INTEGER NOT NULL DEFAULT 0,
  Miss5 INTEGER NOT NULL DEFAULT 0,
  Miss6 INTEGER NOT NULL DEFAULT 0,
  Miss7 INTEGER NOT NULL DEFAULT 0,
  Miss8 INTEGER NOT NULL DEFAULT 0,
  Miss9 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (LotteryID, Issue, BitId)
) WITHOUT ROWID;

-- Saved filter models: the text of a plan file under a name.
CREATE TABLE Sys_FltModel (
  RecID     INTEGER PRIMARY KEY AUTOINCREMENT,
  ModelName TEXT NOT NULL,
  ModelText TEXT,
  ModelTime TEXT
);

-- Work table of the prize query: one row per winning bet.
CREATE TABLE tmp_ShotQueryResult (
  ChipID   INTEGER,
  ChipStr  TEXT,
  WinName  TEXT,
  WinGrade INTEGER,
  WinBonus INTEGER
);

-- Shipped rows.
INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (1, '全国');
INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (36, '自定义玩法');

-- 七星彩: seven positions of the digits 0-9, no special position; prizes go by consecutive matches.
INSERT INTO TradLotteryRule (RuleID, BaseCodeCount, BaseCodeMin, BaseCodeMax, SpecCodeCount, SpecCodeMin, SpecCodeMax, WantSeqShot)
  VALUES (1, 7, 0, 9, 0, 0, 0, 1);
INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) VALUES (1, '七星彩', 0, 1, 1);
INSERT INTO LotteryArea (LotteryID, AreaID) VALUES (1, 1);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 1, '一等奖', '选中7个基本号码', '7', '浮动奖金', 0);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 2, '二等奖', '选中6个基本号码', '6', '浮动奖金', 0);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 3, '三等奖', '选中5个基本号码', '5', '固定奖金1800元', 1800);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 4, '四等奖', '选中4个基本号码', '4', '固定奖金300元', 300);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 5, '五等奖', '选中3个基本号码', '3', '固定奖金20元', 20);
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns)
  VALUES (1, 6, '六等奖', '选中2个基本号码', '2', '固定奖金5元', 5);
