-- The sample target database: empty tables for the one-table sessions. The
-- many-tables session creates its own tables.
create table [Customers] (
  [ID] LONG not null primary key,
  [Name] TEXT(50) not null,
  [City] TEXT(40),
  [Joined] DATETIME,
  [Balance] CURRENCY,
  [Active] YESNO,
  [Notes] MEMO
);
create table [All Orders] (
  [OrderID] LONG not null primary key,
  [CustomerID] LONG,
  [OrderDate] DATETIME,
  [Total] DOUBLE,
  [Paid] YESNO
);
create table [Customer Totals] (
  [Customer] TEXT(50),
  [City] TEXT(40),
  [Orders] LONG,
  [Amount] DOUBLE
);
