// Where --records points: a file or a PostgreSQL connection, told apart as a person writes them,
// and named to a person without its password.
#include "records/store/store_target.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreTargetTest, AFileOrAConnectionAsAPersonWritesThem) {
    struct TCase {
        const char* value;
        TSqlDialect kind;
    };
    const TCase cases[] = {
        {"records.sqlite", TSqlDialect::Sqlite},
        {"/var/lib/m640/line3.db", TSqlDialect::Sqlite},
        {"./a=b.sqlite", TSqlDialect::Sqlite},
        {"postgresql://station@db.line3/m640", TSqlDialect::Postgres},
        {"postgres://db.line3:5433/m640", TSqlDialect::Postgres},
        {"service=line3", TSqlDialect::Postgres},
        {"host=db.line3 dbname=m640 user=station", TSqlDialect::Postgres},
        {"dbname = m640", TSqlDialect::Postgres},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        TStoreTarget target;
        std::string why;
        ASSERT_TRUE(ParseStoreTarget(c.value, target, why)) << why;
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.text, c.value);
    }
}

TEST(StoreTargetTest, NoValueIsTheFileInTheUsersDataFolder) {
    ::setenv("XDG_DATA_HOME", "/home/tech/.data", 1);
    TStoreTarget target;
    std::string why;
    ASSERT_TRUE(ParseStoreTarget("", target, why));
    EXPECT_EQ(target.kind, TSqlDialect::Sqlite);
    EXPECT_EQ(target.text, "/home/tech/.data/m640/records.sqlite");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/tech", 1);
    EXPECT_EQ(DefaultRecordsFile(), "/home/tech/.local/share/m640/records.sqlite");
}

TEST(StoreTargetTest, APasswordIsNeverShown) {
    struct TCase {
        const char* connection;
        const char* shown;
    };
    const TCase cases[] = {
        {"postgresql://station:s3cret-pw@db.line3:5432/m640",
         "postgresql://station@db.line3:5432/m640"},
        {"host=db.line3 user=station password=s3cret-pw dbname=m640",
         "postgresql://station@db.line3/m640"},
        {"password='s3cret-pw' service=line3", "the PostgreSQL service line3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ShownTarget(c.connection), c.shown);
    }
    // A string libpq cannot read is refused without repeating it.
    TStoreTarget target;
    std::string why;
    EXPECT_FALSE(ParseStoreTarget("host=db password=s3cret-pw 'unclosed", target, why));
    EXPECT_EQ(why.find("s3cret-pw"), std::string::npos) << why;
    EXPECT_FALSE(why.empty());
}

} // namespace
