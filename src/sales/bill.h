#pragma once
// The rules of a sales bill that need no window: pricing a line, the checks before a line is
// stored, the writes on a bill (a line added, changed or deleted, suspend, abandon) and checkout
// with its stock deduction.

#include "sales/shown_bill.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDate>
#include <QString>
#include <compare>
#include <optional>

namespace sales {

// Amounts are computed exactly from their texts, and a result of more than 15 significant digits
// is rounded to 15: they are shown, compared and stored as the clerk's boxes then hold them.

// How one amount stands to another: amounts closer than a ten-millionth count as equal, a
// subtotal to its tag amount, a payment to its total.
std::strong_ordering compareAmounts(const QString& amount, const QString& other);

// A discount is a number of tenths; "" and "不打折" mean none.
bool isNoDiscount(const QString& discount);
// Unit price times quantity, times discount / 10 when there is one.
QString subtotalText(const QString& discount, const QString& unitPrice, const QString& quantity);
// The unit price as it stands without a discount, else unit price times discount / 10.
QString discountedPrice(const QString& discount, const QString& unitPrice);
// The change for a payment of `received` on `total`; nothing when the payment falls short.
std::optional<QString> changeFor(const QString& received, const QString& total);

// A sale may be dated today or up to two calendar days back.
bool saleDateAllowed(const QDate& saleDate, const QDate& today);

// A bill line as the sales window's boxes hold it.
struct BillLine {
    QDate saleDate;
    QString productCode;
    QString quantity;
    QString discount;
    QString subtotal;
    QString discountReason;
    QString styleNumber;
    QString cup;
    QString size;
    QString colour;
    QString unitPrice;
    QString salesperson;
};

// Why a line was not stored; the checks run in this order and the first that fails counts.
enum class LineProblem {
    None,
    UnknownProduct,
    UnknownStyleNumber,
    SaleDateOutOfRange,
    NoQuantity,
    ReasonNeeded,
    AboveTagPrice,
    NoProductChosen,
    NotStored,
};

struct Notice {
    QString text;
    QString title;
};
// Every refusal is an information notice (style 0x40).
Notice noticeFor(LineProblem problem);

struct AddedLine {
    LineProblem problem = LineProblem::None;  // a check that refused the line
    BillOutcome stored;  // once every check passed: the line stored, its bill read back
};
// Checks the line and stores it on the bill with status "未确认" and a new line id, in one
// transaction. A proposed bill number is made sure of there: when another program has stored it
// meanwhile, the line goes under a free number taken then, which the bill read back carries.
AddedLine addBillLine(store::Database& db, const store::Clock& clock, const ShownBill& bill,
                      const BillLine& line);

// The writes below act only on the bill exactly as shown (writeOnShownBill). A change or delete
// gives the bill as it stands after it.

// The figures a bill line's change writes; its other columns stay.
struct LineChange {
    QString quantity;
    QString discount;
    QString subtotal;
    QString discountReason;
    QString unitPrice;
};
BillOutcome changeBillLine(store::Database& db, const ShownBill& bill, const SaleLine& line,
                           const LineChange& change);
// A bill left with nothing stored (no line, no header) no longer holds its number: it is given
// back only proposed.
BillOutcome deleteBillLine(store::Database& db, const ShownBill& bill, const SaleLine& line);

// Writes a header "挂起" for the bill, a further one when it was suspended before, with the pieces
// and the total of its lines.
BillOutcome suspendBill(store::Database& db, const store::Clock& clock, const ShownBill& bill,
                        const QDate& saleDate, const QString& salesperson);
// Every header still "挂起", in the database's order.
store::RecordSet suspendedHeaders(store::Database& db);
// Deletes the bill's lines and headers.
BillOutcome abandonBill(store::Database& db, const ShownBill& bill);
// Pays the bill: its lines and headers become "已买单" and its products' stock goes down.
BillOutcome payBill(store::Database& db, const ShownBill& bill);

// Adds each product's quantity over the whole bill to its 销售出库 and takes it from its
// 实际库存; products without a stock row are passed over. False when an update failed.
bool deductStock(store::Database& db, const QString& billNumber);

}  // namespace sales
