/*
 * Tests store::Database and its RecordSet through the ShopTest fixture, which supplies an open
 * `db`, a temporary `folder` and the `exec` and `rows` helpers. In the expected lists, `rows`
 * gives one string per row with the cells joined by "|". The tests cover reading cells, telling an
 * empty result from a failed one, typed columns, transactions and bound values, including ones
 * with control characters. They also cover opening with the password, reuse of repeated
 * statements, waits on locks held by another process, and large result sets.
 */
#include "store/schema.h"
#include "support/child_roles.h"
#include "support/fixture.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <functional>

using test::ShopTest;

class DatabaseTest : public ShopTest {};

// A fresh set already stands on its first row. A NULL, an empty string, an unknown column name and
// any read past the last row all come back as "".
TEST_F(DatabaseTest, RecordSetReadsByNameAndPositionWithNullAsEmpty) {
    exec("insert into 销售模块(销售编号,销售时间,数量,小计,单价)values(?,?,?,?,?)",
         {"xsbh1", "20240305", "3", "19.9", ""});
    store::RecordSet set = db.query("select 销售编号, 销售时间, 数量, 小计, 折扣, 单价 from 销售模块");
    ASSERT_FALSE(set.atEnd());
    EXPECT_EQ(set.text("销售编号"), "xsbh1");
    // Position in text() counts from 1, so text(1) names the same cell as "销售编号", and text(3)
    // below is 数量.
    EXPECT_EQ(set.text(1), "xsbh1");
    EXPECT_EQ(set.text("销售时间"), "20240305");
    EXPECT_EQ(set.text(3), "3");
    EXPECT_EQ(set.text("小计"), "19.9");  // kept in double precision
    EXPECT_EQ(set.text("折扣"), "");      // NULL
    EXPECT_EQ(set.text("单价"), "");      // empty text
    EXPECT_EQ(set.text("没有此列"), "");
    set.moveNext();
    EXPECT_TRUE(set.atEnd());
    EXPECT_EQ(set.text(1), "");  // past the end
}

TEST_F(DatabaseTest, SumsReadAsPlainNumbersAndAFailedQueryIsEmptyAndSaysSo) {
    for (const char* amount : {"19.9", "0.1", "0.2"})
        exec("insert into 销售模块(小计)values(?)", {amount});
    // Reading the sum of 19.9, 0.1 and 0.2 must give "20.2", with no binary rounding digits. A sum
    // over no rows is NULL in SQLite, so it reads as "".
    EXPECT_EQ(db.query("select sum(小计) from 销售模块").text(1), "20.2");
    EXPECT_EQ(db.query("select sum(小计) from 销售模块 where 1=0").text(1), "");
    // A query on a missing table shows up in three ways: it is at its end, it is empty and it
    // reports failed(). The next line tells this apart from a table that has no rows.
    store::RecordSet failed = db.query("select * from 不存在的表");
    EXPECT_TRUE(failed.atEnd());
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(failed.failed());
    EXPECT_FALSE(db.query("select * from 商品资料").failed());  // no rows, but read
}

// The schema limits text length and checks numeric form. 用户名 takes 100 characters but not 101, and
// 颜色 takes 255 but not 256. 数量 takes only whole numbers, refusing "1.5", "abc" and "". 小计 takes
// "12" but not "12元".
TEST_F(DatabaseTest, TypedColumnsRefuseWhatTheyCannotHold) {
    const struct {
        const char* statement;
        QStringList values;
        bool accepted;
    } cases[] = {
        {"insert into 用户管理模块(用户名)values(?)", {QString(100, u'名')}, true},
        {"insert into 用户管理模块(用户名)values(?)", {QString(101, u'名')}, false},
        {"insert into 商品资料(品名)values(?)", {QString(101, u'a')}, false},
        {"insert into 商品资料(颜色)values(?)", {QString(255, u'a')}, true},
        {"insert into 商品资料(颜色)values(?)", {QString(256, u'a')}, false},
        {"insert into 系统设置(id)values(?)", {"12345678901"}, false},
        {"insert into 入库管理总模块(备注)values(?)", {QString(5000, u'x')}, true},
        {"insert into 销售模块(数量)values(?)", {"2"}, true},
        {"insert into 销售模块(数量)values(?)", {"-7"}, true},
        {"insert into 销售模块(数量)values(?)", {"1.5"}, false},
        {"insert into 销售模块(数量)values(?)", {"abc"}, false},
        {"insert into 销售模块(数量)values(?)", {""}, false},
        {"insert into 销售模块(小计)values(?)", {"12.5"}, true},
        {"insert into 销售模块(小计)values(?)", {"12"}, true},
        {"insert into 销售模块(小计)values(?)", {"12元"}, false},
        {"insert into 销售管理总模块(总件数,销售总金额)values(?,?)", {"3", "x"}, false},
        {"insert into 库存表(期初库存)values(?)", {"abc"}, true},  // stock is a text column
    };
    // On failure the message shows the statement and the first 20 characters of its values, so the
    // 5000-character case stays readable.
    for (const auto& c : cases)
        EXPECT_EQ(db.execute(c.statement, c.values), c.accepted)
            << c.statement << " " << c.values.join(",").left(20).toStdString();
}

TEST_F(DatabaseTest, TextKeepsLeadingZerosAndRealKeepsDoublePrecision) {
    // "007" goes into a text column and an integer column, and both read back as "007".
    exec("insert into 入库管理总模块(款号,商品总件数)values(?,?)", {"007", "007"});
    EXPECT_EQ(rows("select 款号, 商品总件数 from 入库管理总模块"), QStringList{"007|007"});
    exec("insert into 销售管理总模块(销售总金额)values(?)", {"19.9"});
    EXPECT_EQ(rows("select 销售总金额 from 销售管理总模块"), QStringList{"19.9"});
}

// Both inserts go within one transaction, and the rollback undoes them together. A later begin and
// commit on the same connection still works.
TEST_F(DatabaseTest, RollbackLeavesNothing) {
    ASSERT_TRUE(db.begin());
    exec("insert into 商品资料(编号)values(?)", {"sp1"});
    exec("insert into 库存表(商品编号)values(?)", {"sp1"});
    ASSERT_TRUE(db.rollback());
    EXPECT_TRUE(rows("select * from 商品资料").isEmpty());
    EXPECT_TRUE(rows("select * from 库存表").isEmpty());
    ASSERT_TRUE(db.begin());
    exec("insert into 商品资料(编号)values(?)", {"sp2"});
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(rows("select 编号 from 商品资料"), QStringList{"sp2"});
}

// Each value is bound, so quotes, comment markers and semicolons are stored and compared as plain
// text.
TEST_F(DatabaseTest, HostileValuesAreStoredAndComparedAsTyped) {
    const QStringList hostile = {"a'b", "x' or '1'='1", "\"q\"", "back\\slash", "50%", "--", ";",
                                 "'; delete from 商品资料; --"};
    for (const QString& value : hostile) exec("insert into 商品资料(编号)values(?)", {value});
    exec("insert into 商品资料(编号)values(?)", {"bystander"});
    for (const QString& value : hostile)
        EXPECT_EQ(rows("select 编号 from 商品资料 where 编号=?", {value}), QStringList{value});
    // The delete removes only the row that equals the string exactly. That leaves 8 hostile rows
    // plus the bystander, which is 9 − 1 = 8, the size of `hostile`.
    exec("delete from 商品资料 where 编号=?", {"x' or '1'='1"});
    EXPECT_EQ(db.changedRows(), 1);
    EXPECT_EQ(rows("select * from 商品资料").size(), hostile.size());
    // A bound "50%" used as a LIKE pattern matches values starting with "50". Here that is only
    // the row "50%" itself.
    EXPECT_EQ(rows("select 编号 from 商品资料 where 编号 like ?", {"50%"}).size(), 1);
}

// A value another program stored with a control character is found by the value read back, to
// read or to write its rows; a value no row holds is an answer, not a failure.
TEST_F(DatabaseTest, ControlCharactersAreBoundAsTheyStandInReadsAndWrites) {
    // The codes are written as SQL literals, so the tab and the NUL reach the table without
    // binding. The plain 'sp' row is the one a value cut short at its NUL would wrongly match.
    exec("insert into 库存表(商品编号,实际库存)values('sp'||char(9)||'1','5'),"
         "(cast(x'73700032' as text),'7'),('sp','9')");  // a tab, a NUL
    // Ordering by rowid and limiting to 2 picks the tab row and the NUL row. In cell(), row and
    // column count from 0.
    const store::RecordSet codes = db.query("select 商品编号 from 库存表 order by rowid limit 2");
    ASSERT_EQ(codes.rowCount(), 2u);
    const QString tab = codes.cell(0, 0), nul = codes.cell(1, 0);
    ASSERT_EQ(tab, "sp\t1");
    ASSERT_EQ(nul, QString("sp") + QChar(0) + "2");
    const QString stockOf = "select 实际库存 from 库存表 where 商品编号=?";
    EXPECT_EQ(rows(stockOf, {tab}), QStringList{"5"});
    EXPECT_EQ(rows(stockOf, {nul}), QStringList{"7"});
    QStringList stepped;
    EXPECT_TRUE(db.forEachRow(stockOf, {nul}, [&](const store::Row& row) {
        stepped << QString::fromUtf8(row.bytes(0));
    }));
    EXPECT_EQ(stepped, QStringList{"7"});
    // "sp" followed by a NUL would match the 'sp' row if the bound value were cut at the NUL. An
    // empty, non-failed result shows that it is not cut.
    for (const QString& missing : {QString("sp\t2"), QString("sp") + QChar(0)}) {
        const store::RecordSet none = db.query(stockOf, {missing});
        EXPECT_TRUE(none.isEmpty());
        EXPECT_FALSE(none.failed());
    }

    const QString nulToo = QString("sp") + QChar(0) + "3";
    // The update by the tab code, the delete by the NUL code and the insert of a new NUL code each
    // change exactly one row.
    for (const auto& [sql, values] :
         {std::pair<QString, QStringList>{"update 库存表 set 实际库存=? where 商品编号=?", {"6", tab}},
          {"delete from 库存表 where 商品编号=?", {nul}},
          {"insert into 库存表(商品编号,实际库存)values(?,?)", {nulToo, "1"}}}) {
        EXPECT_TRUE(db.execute(sql, values));
        EXPECT_EQ(db.changedRows(), 1);
    }
    EXPECT_EQ(rows("select 商品编号,实际库存 from 库存表"),
              (QStringList{"sp\t1|6", "sp|9", nulToo + "|1"}));
}

TEST_F(DatabaseTest, OpensOnlyWithTheDatabasePassword) {
    const QString path = store::databaseFilePath(folder.path());
    // The fixture's connection is closed before a second Database opens the same file.
    db.close();
    store::Database other;
    // A wrong or empty password is refused and leaves the connection closed. With the right
    // password, the count of one user shows the fixture's data is readable.
    EXPECT_FALSE(other.open(path, "admin", "wrong"));
    EXPECT_FALSE(other.open(path, "admin", ""));
    EXPECT_FALSE(other.isOpen());
    EXPECT_TRUE(other.open(path, "admin", store::kDatabasePassword));
    EXPECT_EQ(other.query("select count(*) from 用户管理模块").text(1), "1");

    // A file of 8192 'x' bytes is not a database, and opening it fails even with the right
    // password.
    const QString junk = folder.filePath("junk.gbk");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    EXPECT_FALSE(other.open(junk, "admin", store::kDatabasePassword));
}

// The same statement text runs twice, and each result follows the value bound for that run.
TEST_F(DatabaseTest, RepeatedStatementsReuseTheirPreparedFormWithFreshValues) {
    for (int i = 0; i < 3; ++i) exec("insert into 商品资料(编号)values(?)", {QString::number(i)});
    EXPECT_EQ(rows("select 编号 from 商品资料 where 编号=?", {"1"}), QStringList{"1"});
    EXPECT_EQ(rows("select 编号 from 商品资料 where 编号=?", {"2"}), QStringList{"2"});
}

// A lock another program holds for a moment is waited out, not failed, also by a transaction
// that reads before it writes; one held longer than the timeout fails the transaction at once.
TEST_F(DatabaseTest, ATransactionWaitsForAShortLockAndFailsAtALongOne) {
    const QString path = store::databaseFilePath(folder.path());
    // The transaction reads before it writes. A failed read or update rolls back and returns
    // false, so no transaction is left open.
    const auto readThenWrite = [&](const QString& discount) {
        if (!db.begin()) return false;
        const bool written = !db.query("select 折扣 from 系统设置").failed() &&
                             db.execute("update 系统设置 set 折扣=? where id='1'", {discount});
        return written ? db.commit() : (db.rollback(), false);
    };
    {
        test::LockHolder holder(path, test::Lock::Write);
        QElapsedTimer waited;
        waited.start();
        holder.letGoIn(300);
        EXPECT_TRUE(readThenWrite("9"));
        // Taking more than 250 ms shows the transaction waited for the write lock to be let go,
        // instead of failing when it first met it.
        EXPECT_GT(waited.elapsed(), 250);
    }
    EXPECT_EQ(rows("select 折扣 from 系统设置"), QStringList{"9"});
    // With a 100 ms wait, the exclusive hold outlasts the timeout. The transaction fails, a plain
    // read fails too, and the value stays "9".
    db.setBusyTimeout(100);
    {
        test::LockHolder holder(path, test::Lock::Exclusive);
        EXPECT_FALSE(readThenWrite("8"));
        EXPECT_TRUE(db.query("select 折扣 from 系统设置").failed());
    }
    EXPECT_EQ(rows("select 折扣 from 系统设置"), QStringList{"9"});
}

// Once a wait for another program's hold has run out, the rest of that action meets the hold
// without waiting, a message box it shows meanwhile included; once the program's event loop
// waits for input again, the next action waits again.
TEST_F(DatabaseTest, AnActionWaitsOnceForAHoldTheNextWaitsAgain) {
    // failedRead times a read that must fail against the exclusive hold. A full wait is at least
    // 450 ms (500 × 9 / 10), and a read that does not wait is under 250 ms.
    constexpr int kWaitMs = 500;
    db.setBusyTimeout(kWaitMs);
    const auto failedRead = [&] {
        QElapsedTimer read;
        read.start();
        EXPECT_TRUE(db.query("select 折扣 from 系统设置").failed());
        return read.elapsed();
    };
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    test::LockHolder holder(store::databaseFilePath(folder.path()), test::Lock::Exclusive);
    QEventLoop program;
    // The action is queued on the program loop's next aboutToBlock, then run from a zero timer. So
    // it starts only after the loop has waited for input. The connection fires once.
    const auto nextAction = [&](std::function<void()> action) {
        // Once the loop has waited for input, after the database saw it wait.
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &program,
                         [action] { QTimer::singleShot(0, action); }, Qt::SingleShotConnection);
    };
    QTimer::singleShot(0, &program, [&] {
        // The first read in an action waits out the timeout, and the second one in the same action
        // fails at once.
        EXPECT_GE(failedRead(), kWaitMs * 9 / 10);
        EXPECT_LT(failedRead(), kWaitMs / 2);
        // This nested loop stands in for a message box and quits the first time it would block.
        // The read after it still fails at once, because the same action is going on.
        QEventLoop messageBox;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &messageBox,
                         [&] { messageBox.quit(); });
        messageBox.exec();
        EXPECT_LT(failedRead(), kWaitMs / 2);
        nextAction([&] {
            EXPECT_GE(failedRead(), kWaitMs * 9 / 10);
            program.quit();
        });
    });
    program.exec();
}

// Rows past one block, and a cell larger than a block, read back as they were written.
TEST_F(DatabaseTest, LargeSetsReadBackEveryCellAcrossTheirBlocks) {
    ASSERT_TRUE(db.begin());
    for (int i = 0; i < 30000; ++i)
        exec("insert into 入库管理总模块(ID,入库单编号,商品总件数,备注)values(?,?,?,?)",
             {QString::number(i), "rk" + QString::number(i), QString::number(i % 3),
              i == 12345 ? QString(1500000, u'长') : QString()});
    ASSERT_TRUE(db.commit());
    const store::RecordSet set = db.query("select ID,入库单编号,商品总件数,备注 from 入库管理总模块");
    ASSERT_EQ(set.rowCount(), 30000u);
    for (size_t row : {size_t(0), size_t(12344), size_t(12345), size_t(12346), size_t(29999)}) {
        EXPECT_EQ(set.cell(row, 1), "rk" + QString::number(row));
        EXPECT_EQ(set.cell(row, 2), QString::number(row % 3));
        EXPECT_EQ(set.cell(row, 3).size(), row == 12345 ? 1500000 : 0);
    }
    // Column 2 holds i % 3, so rows 0, 1 and 2 are the first holding each of its values 0, 1 and
    // 2.
    EXPECT_EQ(set.distinctRows(2), (std::vector<uint32_t>{0, 1, 2}));
    // Rows whose column 2 is "1" are i = 1, 4, …, 29998, which makes 10000 rows running from rk1
    // to rk29998.
    const store::RecordSet ones = set.rowsWhere({2}, {"1"});
    ASSERT_EQ(ones.rowCount(), 10000u);
    EXPECT_EQ(ones.cell(0, 1), "rk1");
    EXPECT_EQ(ones.cell(9999, 1), "rk29998");
}
