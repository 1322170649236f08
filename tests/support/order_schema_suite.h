#pragma once
// A test suite on a database of its own holding the shipped order schema:
// created before the suite's first test, dropped after its last. The suite
// names its database in `kDatenbank`:
//
//   class Bearbeiten : public tk::test::OrderSchemaSuite<Bearbeiten> {
//   public:
//       static constexpr const char* kDatenbank = "bearbeiten";
//   };
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace tk::test {

template <class Suite, class Base = ServicesFixture>
class OrderSchemaSuite : public Base {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QString::fromUtf8(Suite::kDatenbank));
        if (db->ready()) db->loadOrderSchema();
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    static inline TestDatabase* db = nullptr;
};

}  // namespace tk::test
