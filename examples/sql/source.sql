-- The sample source database: customers, their orders of two years in two
-- tables of the same shape, and order lines in a table whose name holds a
-- blank. Access SQL, run by the program itself ("sql=" on the command line).
create table [Customers] (
  [ID] LONG not null primary key,
  [Name] TEXT(50) not null,
  [City] TEXT(40),
  [Joined] DATETIME,
  [Balance] CURRENCY,
  [Active] YESNO,
  [Notes] MEMO
);
insert into [Customers] values (1, 'Åsa Lindqvist', 'Göteborg', #2019-03-14 09:30:00#, 1250.75, -1, 'Prefers e-mail; pays on time.');
insert into [Customers] values (2, 'François Dubois', 'Besançon', #2020-11-02 14:05:00#, 0, -1, 'Ask for "Monsieur Dubois".');
insert into [Customers] values (3, 'Zofia Łukasiewicz', 'Łódź', #2021-06-30 08:00:00#, 310.2, 0, null);
insert into [Customers] values (4, 'O''Brien & Sons', 'Cork', #2022-01-17 16:45:30#, 98765.43, -1, 'Two lines:
second line of the note.');
insert into [Customers] values (5, '山田 太郎', '東京', #2023-09-09 00:00:00#, 42, -1, 'Name in Japanese.');

create table [Orders 2023] (
  [OrderID] LONG not null primary key,
  [CustomerID] LONG,
  [OrderDate] DATETIME,
  [Total] DOUBLE,
  [Paid] YESNO
);
insert into [Orders 2023] values (1001, 1, #2023-02-01 10:00:00#, 120.5, -1);
insert into [Orders 2023] values (1002, 2, #2023-05-12 11:30:00#, 75.25, -1);
insert into [Orders 2023] values (1003, 4, #2023-11-28 09:15:00#, 1999.99, 0);

create table [Orders 2024] (
  [OrderID] LONG not null primary key,
  [CustomerID] LONG,
  [OrderDate] DATETIME,
  [Total] DOUBLE,
  [Paid] YESNO
);
insert into [Orders 2024] values (2001, 3, #2024-01-08 13:00:00#, 48, -1);
insert into [Orders 2024] values (2002, 5, #2024-02-29 17:20:00#, 310.75, -1);
insert into [Orders 2024] values (2003, 1, #2024-06-15 08:45:00#, 12.3, 0);
insert into [Orders 2024] values (2004, 4, #2024-12-24 12:00:00#, 640, -1);

create table [Order Details] (
  [OrderID] LONG not null,
  [Line] INTEGER not null,
  [Product] TEXT(60),
  [Quantity] INTEGER,
  [UnitPrice] DOUBLE
);
insert into [Order Details] values (1001, 1, 'Crème brûlée', 10, 4.5);
insert into [Order Details] values (1001, 2, 'Smørrebrød', 15, 5.03);
insert into [Order Details] values (1002, 1, 'Äpfel (1 kg)', 25, 3.01);
insert into [Order Details] values (2002, 1, 'Café «Spécial»', 50, 6.215);
insert into [Order Details] values (2004, 1, 'Łosoś wędzony', 8, 80);
