// The item lists editor typed into as a manager setting up a new menu does it: keys through the
// window system, into an empty section, one item after another.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "menu/frmSetMenu.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/qt/qt_session.h"
#include "settings/stores.h"
#include "station.h"

using namespace pelk;
using namespace pelk::test;

namespace {

// The grid's columns the items are typed into.
constexpr int kName = 2, kPrice = 12;

class ItemLists : public Station {
protected:
    // Keys as the keyboard gives them, to whatever has the focus when each comes.
    static void key(Qt::Key k) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_TRUE(to) << "something has the keyboard";
        QTest::keyClick(to, k);
        QtSession::settle();
    }
    static void keys(const QString& text) {
        for (QChar ch : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_TRUE(to) << "something has the keyboard";
            QTest::keyClicks(to, QString(ch));
            QtSession::settle();
        }
    }
    static void tabs(int n, Qt::Key k = Qt::Key_Tab) {
        for (int i = 0; i < n; ++i) key(k);
    }
    // The section's rows as stored: name and price, in the order they were added.
    static std::vector<std::pair<std::string, std::string>> stored(const char* table) {
        std::vector<std::pair<std::string, std::string>> rows;
        auto store = db::Database::open(os::programPath(settings::kMenuStore));
        EXPECT_TRUE(store.ok());
        if (!store) return rows;
        auto rs = store->openRecordset(std::string("SELECT * FROM ") + table);
        EXPECT_TRUE(rs.ok());
        if (!rs) return rows;
        for (; !rs->eof(); (void)rs->MoveNext())
            rows.emplace_back(rs->fieldText("szMenu_nm"), rs->fieldText("szPrice_amt"));
        return rows;
    }
};

// Each item is finished a different way (Enter, Down, Tab past the row's last cell): each is stored
// as its own row with its own price, and the empty row for the next one is current after it.
TEST_F(ItemLists, ItemsTypedOneAfterAnotherIntoAnEmptySectionAreEachStored) {
    logIn();
    auto& editor = static_cast<menu::frmSetMenu&>(open("frmSetMenu"));
    touch(centreOf(editor.cmdDrink));
    auto* table = qobject_cast<QTableView*>(host().widgetOf(editor.dbList));
    ASSERT_TRUE(table);
    ASSERT_EQ(editor.dbList.rows(), 1) << "an empty section: the add row alone";
    touch(table->viewport()->mapToGlobal(table->visualRect(table->model()->index(0, kName)).center()));

    // Coffee, its price, Enter.
    keys("Coffee");
    tabs(kPrice - kName);
    keys("2.50");
    key(Qt::Key_Return);
    EXPECT_EQ(stored("tbDrink"), (std::vector<std::pair<std::string, std::string>>{{"Coffee", "2.50"}}));
    EXPECT_EQ(editor.dbList.row(), 1) << "Enter goes on to a new row";
    EXPECT_EQ(editor.dbList.col(), 0) << "at its first column";
    EXPECT_EQ(editor.dbList.textMatrix(1, kPrice), "");
    EXPECT_EQ(table->model()->rowCount(), 2);

    // Soda, its price typed first, Down.
    tabs(kPrice);
    keys("1.75");
    tabs(kPrice - kName, Qt::Key_Backtab);
    keys("Soda");
    key(Qt::Key_Down);
    EXPECT_EQ(stored("tbDrink"),
              (std::vector<std::pair<std::string, std::string>>{{"Coffee", "2.50"}, {"Soda", "1.75"}}));
    EXPECT_EQ(editor.dbList.row(), 2) << "Down goes on to a new row";
    EXPECT_EQ(editor.dbList.col(), 0) << "at its first column";

    // Tea, its price, Tab past the last cell.
    tabs(kName);
    keys("Tea");
    tabs(kPrice - kName);
    keys("2.00");
    tabs(2);
    EXPECT_EQ(stored("tbDrink"), (std::vector<std::pair<std::string, std::string>>{
                                     {"Coffee", "2.50"}, {"Soda", "1.75"}, {"Tea", "2.00"}}));
    EXPECT_EQ(editor.dbList.row(), 3);
    EXPECT_EQ(editor.dbList.col(), 0);
    ASSERT_EQ(table->model()->rowCount(), 4);
    // What the grid shows is what was stored, row by row.
    for (auto [row, name, price] : {std::tuple{0, "Coffee", "$2.50"}, std::tuple{1, "Soda", "$1.75"},
                                    std::tuple{2, "Tea", "$2.00"}, std::tuple{3, "", ""}}) {
        EXPECT_EQ(table->model()->index(row, kName).data().toString().toStdString(), name) << row;
        EXPECT_EQ(table->model()->index(row, kPrice).data().toString().toStdString(), price) << row;
    }
    QtSession::screenshot(host().canvasOf(editor), "item_lists_three_items");
    EXPECT_TRUE(prompts().empty());

    // A fourth begun and given up with Escape, in the cell's editor and again without one: the
    // row goes, nothing of it stored.
    tabs(kName);
    keys("Juice");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(stored("tbDrink").size(), 3u);
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(table->model()->index(3, kName).data().toString().toStdString(), "");
    EXPECT_TRUE(prompts().empty());
}

// The numbers and prices of the lists show whole: a price of three figures, the highest slot
// number, an option number.
TEST_F(ItemLists, EveryColumnShowsItsContentWhole) {
    {
        auto store = db::Database::open(os::programPath(settings::kMenuStore));
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(
            store->execute("INSERT INTO tbDrink (Dish_ID, szMenu_ID, szMenu_nm, [Option], szPriceS_amt, "
                           "szPriceM_amt, szPrice_amt, szPriceL_amt) VALUES (999, '01', 'Coffee', 9, "
                           "'999.99', '999.99', '999.99', '999.99')"));
    }
    logIn();
    auto& editor = static_cast<menu::frmSetMenu&>(open("frmSetMenu"));
    touch(centreOf(editor.cmdDrink));
    auto* table = qobject_cast<QTableView*>(host().widgetOf(editor.dbList));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->model()->rowCount(), 2);
    const QFontMetricsF metrics(table->font());
    // The cell's margins on either side of its text, as the table's style draws them.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int c : {0, 9, 10, 11, 12, 13}) {
        QString shown = table->model()->index(0, c).data().toString();
        // A pixel to spare: a text that only just fits is drawn cut short.
        EXPECT_LE(metrics.horizontalAdvance(shown) + margins + 1, table->columnWidth(c))
            << c << ": " << shown.toStdString() << " " << metrics.horizontalAdvance(shown) << "+" << margins;
    }
    QtSession::screenshot(host().canvasOf(editor), "item_lists_prices");
}

}  // namespace
