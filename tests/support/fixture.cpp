/*
 * Implements the shared fixture: ScriptedMessages records every message and answers questions from
 * its queue, and ShopTest builds a fresh database in a temporary folder plus a shown, active main
 * window before each test. Tests read and change the database through rows and exec. The free
 * helpers drive Qt controls through key and mouse events, so the handlers a user's actions would
 * reach also run.
 */
#include "support/fixture.h"

#include "app/entry_windows.h"
#include "store/schema.h"
#include "ui/list_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>
#include <utility>

namespace test {

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{\"" << shown.text.toStdString() << "\", 0x" << std::hex << shown.style << std::dec
         << ", \"" << shown.title.toStdString() << "\"}";
}

ui::Answer ScriptedMessages::show(const QString& text, int style, const QString& title) {
    shown.push_back({text, style, title});
    // The hook is cleared before it runs, so it fires once, for the first message with that text,
    // and may set a new hook.
    if (whileShown_.second && whileShown_.first == text) std::exchange(whileShown_, {}).second();
    // Plain notices return Ok without using up a scripted reply.
    if (!ui::asksYesNo(style)) return ui::Answer::Ok;
    if (replies_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return ui::Answer::No;
    }
    const Reply reply = replies_.front();
    replies_.pop_front();
    // Runs before the answer returns, so the caller sees what changed while its question was open.
    if (reply.meanwhile) reply.meanwhile();
    return reply.answer;
}

QStringList ScriptedMessages::texts() const {
    QStringList result;
    for (const Shown& message : shown) result << message.text;
    return result;
}

QDateTime fixedMoment() { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3)); }

// Creation or open failures are recorded without stopping the test, which then fails on its own
// checks.
ShopTest::ShopTest() {
    const QString path = store::databaseFilePath(folder.path());
    if (const QString failure = store::createDatabase(db, path); !failure.isEmpty())
        ADD_FAILURE() << "database creation: " << failure.toStdString();
    if (!db.open(path, store::kDatabaseUser, store::kDatabasePassword))
        ADD_FAILURE() << "database open: " << db.lastError().toStdString();
    mainWindow = std::make_unique<QWidget>();
    mainWindow->resize(800, 570);
    mainWindow->show();
    mainWindow->activateWindow();
    // The host must be the active window, or focus checks fail.
    QApplication::setActiveWindow(mainWindow.get());
    shell.mainWindow = mainWindow.get();
    shell.openProductCatalogue = [this] { app::openEntryWindow(shell, app::kEntryCatalogue); };
}

ShopTest::~ShopTest() {
    // Any scripted answer left over fails the test.
    EXPECT_EQ(messages.unusedReplies(), 0u) << "scripted answers left unused";
    mainWindow.reset();
}

// For example, a row of 张三 and d1 becomes "张三|d1"; each cell is read by its index.
QStringList ShopTest::rows(const QString& sql, const QStringList& values) {
    store::RecordSet set = db.query(sql, values);
    QStringList result;
    for (size_t r = 0; r < set.rowCount(); ++r) {
        QStringList cells;
        for (size_t c = 0; c < set.columnCount(); ++c) cells << set.cell(r, c);
        result << cells.join(u'|');
    }
    return result;
}

void ShopTest::exec(const QString& sql, const QStringList& values) {
    // The failed assertion returns only from exec; the calling test goes on.
    ASSERT_TRUE(db.execute(sql, values)) << sql.toStdString() << ": " << db.lastError().toStdString();
}

void typeInto(QWidget* box, const QString& text) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    // An editable combo box is typed into through its line edit; a non-editable one has none and
    // fails below.
    if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
    if (!edit) {
        ADD_FAILURE() << "not a text box: " << box->objectName().toStdString();
        return;
    }
    edit->setFocus();
    edit->selectAll();
    // Clears the old text with key events rather than setText.
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key press per character, so every edit-changed handler sees the typing. Qt's test
    // key mapping knows only ASCII, so other characters arrive as key events carrying their text.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void pressEnter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }

void click(QAbstractButton* button) {
    // A hidden or disabled button is reported as a failure, not clicked.
    ASSERT_TRUE(button->isVisible() && button->isEnabled())
        << "cannot click " << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void choose(QComboBox* box, const QString& item) {
    const int index = box->findText(item, Qt::MatchExactly);
    ASSERT_GE(index, 0) << "no item " << item.toStdString() << " in "
                        << box->objectName().toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex does not raise activated, which Qt sends only for a user's choice, so it is
    // raised here.
    emit box->activated(index);
}

void selectRow(ui::ListView* list, int row) { list->selectRow(row); }

QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

void trigger(QAction* action) { action->trigger(); }

QWidget* focused() { return QApplication::focusWidget(); }

int fileMode(const QString& path) {
    struct stat status {};
    // Gives -1 when the file cannot be examined, such as when it is missing.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    // Drops the file-type bits; a regular file with mode 0100600 gives 0600.
    return status.st_mode & 0777;
}

}  // namespace test
