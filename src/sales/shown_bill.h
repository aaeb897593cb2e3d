#pragma once
// The bill a sales window shows, and the one rule every write on it keeps: it acts only on the
// bill exactly as shown, read again in the write's own transaction. Another counter on the file
// may pay, abandon or change the bill meanwhile, and a clerk must never act on lines not shown.

#include "store/database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace sales {

// The statuses of a bill's lines and headers: a line is stored unpaid, a header suspended, and a
// checkout makes both paid.
inline const QString kUnpaidStatus = QStringLiteral("未确认");
inline const QString kPaidStatus = QStringLiteral("已买单");
inline const QString kSuspendedStatus = QStringLiteral("挂起");

// One line of a bill as the file holds it: every column stored for it, so that a line stored
// again under the same row key and line id is not taken for the line shown.
struct SaleLine {
    // The row a change or delete reaches: lines of an older file may share a line id. It is
    // never taken alone, since a deleted line's row key goes to the next line stored.
    QString rowKey;
    QString status;
    QString lineId;  // 销售编号
    QString saleDate;
    QString productCode;
    QString styleNumber;
    QString cup;
    QString size;
    QString colour;
    QString quantity;
    QString unitPrice;
    QString discount;
    QString discountedPrice;
    QString subtotal;
    QString discountReason;
    QString salesperson;

    bool operator==(const SaleLine&) const = default;
    bool isUnpaid() const;
};

// How a bill's headers stand: none (never suspended), suspended, or one of them paid.
enum class BillHeaders { None, Suspended, Paid };

// The lines' amounts summed exactly and cut to two decimals once, whatever their order; "" when
// no line has one.
QString makeBillTotal(const std::vector<SaleLine>& lines);

class ShownBill {
public:
    ShownBill() = default;
    // A new bill under a number only proposed: nothing of it is stored, so rows found under the
    // number are another program's, and the bill's first line makes sure of the number.
    static ShownBill proposed(const QString& number);
    // A bill of the window's own, as read.
    static ShownBill stored(const QString& number, std::vector<SaleLine> lines,
                            BillHeaders headers);

    const QString& number() const { return number_; }
    bool isProposed() const { return proposed_; }
    const std::vector<SaleLine>& lines() const { return lines_; }
    // How the bill's headers stood when it was read; abandoned, it loses every one.
    BillHeaders headers() const { return headers_; }
    const QString& total() const { return total_; }

    bool operator==(const ShownBill&) const = default;

private:
    QString number_;
    bool proposed_ = true;
    std::vector<SaleLine> lines_;
    BillHeaders headers_ = BillHeaders::None;
    QString total_;
};

// The bill under `number` as the file holds it, its lines in the file's order; nothing when it
// could not be read. Inside a write it reads what the write's transaction sees.
std::optional<ShownBill> readBill(store::Database& db, const QString& number);
// The same outside a write: lines and headers read in one transaction, as one moment left them.
std::optional<ShownBill> readBillNow(store::Database& db, const QString& number);

// The message of a bill another counter paid or abandoned: a line or header of it paid, its
// headers gone, or nothing of it left.
inline const QString kBillGoneElsewhere = QStringLiteral("这张销售单已在其他地方买单或废弃！");
// The message of a bill still open that another counter changed: a line added, changed or
// deleted, every line deleted from a bill still suspended too.
inline const QString kBillChangedElsewhere =
    QStringLiteral("这张销售单已在其他地方修改，请核对后再操作！");

// How an action on the shown bill ended.
struct BillOutcome {
    enum Kind { Done, Failed, GoneElsewhere, ChangedElsewhere };
    Kind kind = Done;
    QString failure;  // the action's own message, when it failed
    // The bill as it stands: after a write that changed its lines, or as found when it was
    // changed elsewhere.
    std::optional<ShownBill> bill;
};

// The bill read now, as a write would find it and in the same way: Done while it stands exactly
// as shown, Failed with the read failure's message when it could not be read.
BillOutcome lookAtShownBill(store::Database& db, const ShownBill& shown);

// Runs `writes` in one transaction once the bill, read there, stands exactly as shown, and
// commits it when `writes` gives "" (otherwise the action's failure message). A bill whose
// number is only proposed has nothing stored to stand by. `failed` is the action's message for
// a read, begin or commit that fails; nothing is written unless the outcome is Done.
BillOutcome writeOnShownBill(store::Database& db, const ShownBill& shown, const QString& failed,
                             const std::function<QString(BillOutcome&)>& writes);

// Within a write: reads the bill under `number` back into the outcome, as the window shows it
// once the write is committed. False when it could not be read.
bool readBack(store::Database& db, const QString& number, BillOutcome& outcome);

}  // namespace sales
