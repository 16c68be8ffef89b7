// A class session's database: pupils join by name and device, rows are kept once by their
// id, the teacher's actions, and a database opened again goes on with its class.
#include "klasse/class_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

ResultRow rowOf(const std::string& question, bool solved) {
    ResultRow r;
    r.date = "18.12.2026";
    r.time = "10:00";
    r.name = "wer auch immer"; // the store names the row by its pupil
    r.question = question;
    r.answer = "EIS";
    r.solved = solved;
    r.tries = 1;
    r.reason = solved ? REASON_SOLVED : REASON_TIME;
    return r;
}

const std::string A = "aaaaaaaaaaaaaaaa", B = "bbbbbbbbbbbbbbbb";

} // namespace

TEST(ClassStore, PupilsJoinByNameAndDevice) {
    TempFolder dir;
    std::string problem;
    auto store = ClassStore::open((dir / "k.db").string(), "Wasser", "1234567890abcdef", &problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(store->code().size(), 4u);
    ClassPupil lea, again, other;
    ASSERT_EQ(store->join("Lea", A, "", false, 100, &lea), JoinResult::Joined);
    EXPECT_EQ(lea.token.size(), 32u);
    // The same device again (its token, or without it after a lost storage): the same pupil.
    EXPECT_EQ(store->join("Lea", A, lea.token, false, 101, &again), JoinResult::Joined);
    EXPECT_EQ(again.id, lea.id);
    EXPECT_EQ(store->join("LEA", A, "", false, 102, &again), JoinResult::Joined);
    EXPECT_EQ(again.id, lea.id);
    // Another device with the name (any case): asked first; "that is me" goes on with it.
    EXPECT_EQ(store->join("lea", B, "", false, 103, &other), JoinResult::NameTaken);
    EXPECT_EQ(other.name, "Lea");
    ASSERT_EQ(store->join("lea", B, "", true, 104, &other), JoinResult::Joined);
    EXPECT_EQ(other.id, lea.id);
    EXPECT_NE(other.token, lea.token); // both devices' rows are taken
    ClassPupil found;
    EXPECT_TRUE(store->pupilOfToken(lea.token, 105, &found));
    EXPECT_TRUE(store->pupilOfToken(other.token, 105, &found));
    EXPECT_FALSE(store->pupilOfToken("0000", 105, &found));
    // Joining closed: no new pupil, the class's own go on.
    store->setJoiningOpen(false);
    ClassPupil tom;
    EXPECT_EQ(store->join("Tom", A, "", false, 106, &tom), JoinResult::Closed);
    EXPECT_EQ(store->join("Lea", A, lea.token, false, 107, &again), JoinResult::Joined);
    const std::vector<ClassPupil> pupils = store->pupils();
    ASSERT_EQ(pupils.size(), 1u);
    EXPECT_EQ(pupils[0].devices, 2);
}

TEST(ClassStore, RowsAreKeptOnceAndSurviveAReopen) {
    TempFolder dir;
    const std::string path = (dir / "k.db").string();
    std::string problem, code;
    {
        auto store = ClassStore::open(path, "Wasser", "1234567890abcdef", &problem);
        ASSERT_TRUE(store) << problem;
        code = store->code();
        ClassPupil lea, ana;
        store->join("Lea", A, "", false, 1, &lea);
        store->join("Ana", B, "", false, 1, &ana);
        EXPECT_EQ(store->addRow(lea, "r1-1", rowOf("F1", true)), RowResult::Stored);
        EXPECT_EQ(store->addRow(lea, "r1-1", rowOf("F1", false)), RowResult::AlreadyStored);
        EXPECT_EQ(store->addRow(ana, "r2-1", rowOf("F1", false)), RowResult::Stored);
        EXPECT_EQ(store->addRow(ana, "r2-2", rowOf("F2", true)), RowResult::Stored);
    }
    // Opened again (a server started again on its database): the same class.
    auto store = ClassStore::open(path, "Wasser", "1234567890abcdef", &problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(store->code(), code);
    std::vector<ResultRow> rows = store->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Lea");
    EXPECT_TRUE(rows[0].solved); // the first send of an id stands
    EXPECT_EQ(rows[2].name, "Ana");
    // The teacher merges two names, then takes a pupil out with the rows.
    EXPECT_TRUE(store->mergePupils("Ana", "Lea"));
    rows = store->rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const ResultRow& r : rows) EXPECT_EQ(r.name, "Lea");
    EXPECT_FALSE(store->mergePupils("Lea", "Lea"));
    EXPECT_TRUE(store->removePupil("Lea"));
    EXPECT_TRUE(store->rows().empty());
    // Another quiz's database is refused, named.
    EXPECT_FALSE(ClassStore::open(path, "Anderes", "fedcba0987654321", &problem));
    EXPECT_NE(problem.find("another quiz"), std::string::npos) << problem;
    // A file that is no database.
    writeFile(dir / "kaputt.db", std::string(4096, 'x'));
    EXPECT_FALSE(ClassStore::open((dir / "kaputt.db").string(), "Wasser", "1", &problem));
    EXPECT_NE(problem.find("kaputt.db"), std::string::npos) << problem;
}
