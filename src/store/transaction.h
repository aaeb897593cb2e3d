#pragma once
// One transaction around a group of writes: committed only when every write succeeded, rolled
// back on every other path, so no failure leaves a change half-written and no success is told
// before the commit.

#include "store/database.h"

#include <QString>
#include <functional>

namespace store {

// False when a write or the commit failed; nothing of the writes then stays.
bool inTransaction(Database& db, const std::function<bool()>& writes);

// `writes` gives "" when it succeeded, or why it failed. Gives "" once committed; otherwise the
// failure `writes` gave, or `failed` when the transaction itself could not begin or commit.
QString failureInTransaction(Database& db, const QString& failed,
                             const std::function<QString()>& writes);

// Reads that must agree with each other (a document's lines and its headers) in one read
// transaction, so that no other program's commit falls between them; within a transaction
// already open they are simply part of it. It takes no write lock, so it keeps no other program
// from reading, but another program's commit waits for it, as it waits for theirs. False when a
// read, or the transaction, failed.
bool readTogether(Database& db, const std::function<bool()>& reads);

}  // namespace store
