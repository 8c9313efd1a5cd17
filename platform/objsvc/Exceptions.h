// The failures of the object database. Every operation on stored objects may
// throw them; the transaction bracket (Transaction.h) catches them.
#pragma once

#include <stdexcept>
#include <string>

// Any failure of the object store: a missing object, a storage error, a
// broken rule of the data model.
class CObjectStoreException : public std::runtime_error {
public:
    explicit CObjectStoreException(const std::string& what) : std::runtime_error(what) {}
};

// The database is busy or locked by another writer; the transaction may
// succeed when it is started again.
class CDeadlockException : public CObjectStoreException {
public:
    explicit CDeadlockException(const std::string& what) : CObjectStoreException(what) {}
};
