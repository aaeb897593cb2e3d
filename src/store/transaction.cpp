/*
 * Runs a caller's writes or reads inside one transaction, committing only when the work and the
 * commit both succeed and rolling back otherwise.
 */
#include "store/transaction.h"

namespace store {

bool inTransaction(Database& db, const std::function<bool()>& writes) {
    // A false from writes becomes non-empty text, so one string path decides commit or rollback.
    return failureInTransaction(db, QStringLiteral("failed"), [&] {
               return writes() ? QString() : QStringLiteral("failed");
           }).isEmpty();
}

QString failureInTransaction(Database& db, const QString& failed,
                             const std::function<QString()>& writes) {
    if (!db.begin()) return failed;
    QString failure = writes();
    if (failure.isEmpty() && !db.commit()) failure = failed;
    // Also reached when the commit itself failed.
    if (!failure.isEmpty()) db.rollback();
    return failure;
}

bool readTogether(Database& db, const std::function<bool()>& reads) {
    // The reads join the transaction already open, which its caller ends.
    if (db.isInTransaction()) return reads();
    if (!db.begin(Database::Access::Read)) return false;
    if (reads() && db.commit()) return true;
    db.rollback();
    return false;
}

}  // namespace store
