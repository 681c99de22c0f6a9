/*
 * Exercises card processing through the CardProcessor interface, mostly with the
 * LocalTestProcessor that createProcessor returns by default. Each Purchase, PreAuth, PostAuth or
 * Return call writes one text record into the request's folder, named by a six-digit transaction
 * number and the operation. The tests read these records back through os::mapPath inside a
 * TempRoot. request() builds one fully filled Request, which the cases then alter field by field.
 * The tests cover the decline rules, numbering that continues from the folder's files, masking and
 * single-line fields in records, file permissions, several processes selling at once, token
 * Lookup, and swapping the processor factory.
 */
#include "platform/card/card.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "support/temp_root.h"

namespace pelk::card {
namespace {

namespace fs = std::filesystem;

const char* kFolder = "C:\\Program Files\\X-Charge\\LocalTran";

// The defaults give an approvable request: the amount is the only required argument and expiry
// 2712 is not yet expired under the fixed clock. The masking tests search records for the exact
// card, swipe, address and check-digit values set here.
Request request(std::string amount, std::string expiry = "2712") {
    Request r;
    r.window = 42;
    r.folder = kFolder;
    r.clerk = "1234";
    r.reference = "PelkPOS25";
    r.cardNumber = "4111111111114242";
    r.expiry = std::move(expiry);
    r.swipe = "%B4111111111114242^LEE/ANN^2712101?;4111111111114242=2712101?";
    r.amount = std::move(amount);
    r.zip = "02134";
    r.address = "12 Harbour Road";
    r.checkDigits = "987";
    return r;
}

// Reads the whole file in binary mode, so a record's CR LF line endings stay as written.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CardTest : public ::testing::Test {
protected:
    // kept lists the record files in the card folder; keptText reads one of them by name through
    // the folder's mapped host path.
    std::vector<std::string> kept() { return os::findFiles(kFolder, "*.txt"); }
    std::string keptText(const std::string& name) { return readFile(os::mapPath(kFolder) / name); }

    test::TempRoot root;  // the clock stands at 1/5/2026
    // Members initialise in declaration order, so the temporary root exists before createProcessor
    // runs.
    std::shared_ptr<CardProcessor> processor = createProcessor();
};

TEST_F(CardTest, EachOperationIsApprovedOrDeclinedAndKept) {
    using Op = Answer (CardProcessor::*)(const Request&);
    struct Case {
        Op op;
        const char* file;
        bool answersCode;
        const char* brand;
    };
    const Case cases[] = {
        {&CardProcessor::Purchase, "Purchase", true, "VISA"},
        {&CardProcessor::PostAuth, "PostAuth", false, ""},
        {&CardProcessor::PreAuth, "Pre-Auth", true, "VISA"},
        {&CardProcessor::Return, "Return", true, ""},
    };
    int number = 0;
    // Each operation gets an approved call and then a declined one. One counter runs across all of
    // them, so the calls are numbered 1 to 8, and approval codes share that numbering: the first
    // Purchase gets 000001 and T00001, and Pre-Auth's approval is T00005.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Request ok = request("25.00");
        // The given approval code is for PostAuth. PostAuth and Return answer no code of their
        // own, and only Purchase and Pre-Auth report a brand.
        ok.approvalCode = "VOICE1";
        Answer yes = (processor.get()->*c.op)(ok);
        ++number;
        EXPECT_TRUE(yes.error.empty()) << yes.error;
        EXPECT_TRUE(yes.approved);
        EXPECT_EQ(yes.message, "APPROVED");
        char code[8];
        // code holds T, five digits and the terminator; id holds six digits and the terminator.
        std::snprintf(code, sizeof code, "T%05d", number);
        EXPECT_EQ(yes.approvalCode, c.answersCode ? code : "");
        EXPECT_EQ(yes.cardBrand, c.brand);
        char id[8];
        std::snprintf(id, sizeof id, "%06d", number);
        EXPECT_EQ(yes.transactionId, id);
        std::string text = keptText(std::string(id) + "-" + c.file + ".txt");
        EXPECT_NE(text.find("Approved: Yes"), std::string::npos) << text;
        EXPECT_NE(text.find("Amount: 25.00"), std::string::npos);
        EXPECT_NE(text.find("Reference: PelkPOS25"), std::string::npos);

        // $1,000.13 is declined by the 13-cent rule of the next test, yet it still uses up a
        // number and leaves a record.
        Answer no = (processor.get()->*c.op)(request("$1,000.13"));
        ++number;
        EXPECT_TRUE(no.error.empty());
        EXPECT_FALSE(no.approved);
        EXPECT_EQ(no.message, "DECLINED");
        EXPECT_EQ(no.approvalCode, "");
        std::snprintf(id, sizeof id, "%06d", number);
        text = keptText(std::string(id) + "-" + c.file + ".txt");
        EXPECT_NE(text.find("Approved: No"), std::string::npos) << text;
        EXPECT_NE(text.find("Message: DECLINED"), std::string::npos);
    }
    // Two records per operation across the four operations.
    EXPECT_EQ(kept().size(), 8u);
}

TEST_F(CardTest, TheDeclineRulesInTheirOrder) {
    struct Case {
        const char* card;
        const char* amount;
        const char* expiry;
        const char* message;
    };
    // Each case gives card, amount, expiry (year then month, so 2713 is refused as month 13) and
    // the expected message. An empty card or the swipe placeholder text is an invalid number. An
    // empty, zero, negative or non-numeric amount is invalid. An expiry before the clock's month
    // has expired, while that month itself is approved. An amount ending in 13 cents is declined,
    // but the expiry checks come first: 0.13 with 2512 gives EXPIRED CARD.
    const Case cases[] = {
        {"4111111111114242", "12.00", "2712", "APPROVED"},
        {"", "12.00", "2712", "INVALID CARD NUMBER"},
        {"-- Swipe Credit Card --", "12.00", "2712", "INVALID CARD NUMBER"},
        {"4111111111114242", "", "2712", "INVALID AMOUNT"},
        {"4111111111114242", "0.00", "2712", "INVALID AMOUNT"},
        {"4111111111114242", "-5.00", "2712", "INVALID AMOUNT"},
        {"4111111111114242", "abc", "2712", "INVALID AMOUNT"},
        {"4111111111114242", "12.00", "", "INVALID EXPIRATION DATE"},
        {"4111111111114242", "12.00", "271", "INVALID EXPIRATION DATE"},
        {"4111111111114242", "12.00", "2713", "INVALID EXPIRATION DATE"},
        {"4111111111114242", "12.00", "27a2", "INVALID EXPIRATION DATE"},
        {"4111111111114242", "12.00", "2512", "EXPIRED CARD"},
        {"4111111111114242", "12.00", "2601", "APPROVED"},  // this month still counts
        {"4111111111114242", "0.13", "2512", "EXPIRED CARD"},
        {"4111111111114242", "0.13", "2712", "DECLINED"},
        {"4111111111114242", "12.14", "2712", "APPROVED"},
        {"4111111111114242", "13.00", "2712", "APPROVED"},
    };
    for (const auto& c : cases) {
        Request r = request(c.amount, c.expiry);
        r.cardNumber = c.card;
        Answer a = processor->Purchase(r);
        EXPECT_EQ(a.message, c.message) << c.card << " " << c.amount << " " << c.expiry;
        // approved must agree with the message exactly.
        EXPECT_EQ(a.approved, std::string(c.message) == "APPROVED");
    }
}

// A pre-authorisation is completed once: a second Post Auth of its approval code is declined,
// while a Post Auth that was declined completes nothing, and another code is its own.
TEST_F(CardTest, AnAuthorisationIsCompletedOnce) {
    Answer held = processor->PreAuth(request("50.00"));
    ASSERT_TRUE(held.approved);
    struct Case {
        const char* code;
        const char* amount;
        const char* message;
    };
    // The cases run in order and share state. A declined Post Auth (0.13) leaves the code open,
    // the first approved one completes it, and every later Post Auth with that code is refused
    // whatever the amount. VOICE7 and an empty code are not tied to this authorisation, and an
    // empty code is approved repeatedly.
    const Case cases[] = {
        {held.approvalCode.c_str(), "0.13", "DECLINED"},
        {held.approvalCode.c_str(), "50.00", "APPROVED"},
        {held.approvalCode.c_str(), "50.00", "AUTHORIZATION ALREADY COMPLETED"},
        {held.approvalCode.c_str(), "12.00", "AUTHORIZATION ALREADY COMPLETED"},
        {"VOICE7", "50.00", "APPROVED"},
        {"", "50.00", "APPROVED"},
        {"", "50.00", "APPROVED"},
    };
    for (const Case& c : cases) {
        Request r = request(c.amount);
        r.approvalCode = c.code;
        Answer a = processor->PostAuth(r);
        EXPECT_EQ(a.message, c.message) << c.code << " " << c.amount;
        EXPECT_EQ(a.approved, std::string(c.message) == "APPROVED");
    }
}

TEST_F(CardTest, BrandsAsTheTenderScreenNamesThem) {
    // 378… is AMEX and 4… is VISA even with spaces. 5555… and 2221… are both Master, 6011… is
    // Discover, and 3530… gets no brand.
    const std::pair<const char*, const char*> cases[] = {
        {"378282246310005", "AMEX"},    {"4111 1111 1111 1111", "VISA"},  {"5555555555554444", "Master"},
        {"2221000000000009", "Master"}, {"6011111111111117", "Discover"}, {"3530111333300000", ""},
    };
    for (const auto& [number, brand] : cases) {
        Request r = request("5.00");
        r.cardNumber = number;
        EXPECT_EQ(processor->Purchase(r).cardBrand, brand) << number;
    }
}

TEST_F(CardTest, AKeptTransactionHoldsNoFullCardNumberSecurityCodeOrSwipe) {
    ASSERT_TRUE(processor->Purchase(request("25.00")).approved);
    std::string text = keptText(kept().at(0));
    // The record shows only the last four digits and leaves out the full number, the check digits
    // 987, the swipe's name and the street address.
    EXPECT_NE(text.find("Card: xxxx4242"), std::string::npos) << text;
    EXPECT_EQ(text.find("4111111111114242"), std::string::npos);
    EXPECT_EQ(text.find("987"), std::string::npos);
    EXPECT_EQ(text.find("LEE/ANN"), std::string::npos);
    EXPECT_EQ(text.find("Harbour"), std::string::npos);
}

TEST_F(CardTest, NumbersGoOnFromWhatTheFolderKeeps) {
    // An existing 000041 record written by hand makes the next number 42, and the processor leaves
    // that file unchanged.
    root.writeFile(std::string(kFolder) + "\\000041-Purchase.txt", "from an earlier day");
    Answer a = processor->Purchase(request("25.00"));
    EXPECT_EQ(a.transactionId, "000042");
    EXPECT_EQ(a.approvalCode, "T00042");
    EXPECT_EQ(keptText("000041-Purchase.txt"), "from an earlier day");
}

TEST_F(CardTest, AFolderThatCannotBeUsedFailsTheCall) {
    // A plain file stands where the folder's parent should be, so the folder cannot be made and
    // the call reports an error instead of an answer. An empty folder path fails as well, shown
    // here with Return.
    root.writeFile("C:\\Blocked", "a file where a folder should be");
    Request r = request("25.00");
    r.folder = "C:\\Blocked\\LocalTran";
    Answer a = processor->Purchase(r);
    EXPECT_FALSE(a.approved);
    EXPECT_FALSE(a.error.empty());
    EXPECT_EQ(a.approvalCode, "");
    r.folder = "";
    EXPECT_FALSE(processor->Return(r).error.empty());
}

TEST_F(CardTest, AHostileFieldIsKeptMaskedOnOneLine) {
    struct Case {
        const char* what;
        std::string Request::*field;
        std::string value;
        const char* mustNotHold;
    };
    // Each case puts card data, track data or a line break into one field of a declined Post Auth.
    // mustNotHold is a fragment that appears only if the value was written unmasked or split
    // across lines.
    const Case cases[] = {
        {"track data in the expiry", &Request::expiry, "%B4111111111114242^LEE/ANN^2712101?", "LEE/ANN"},
        {"track two in the amount", &Request::amount, ";4111111111114242=2712101?", "=2712"},
        {"a card number in the amount", &Request::amount, "4111111111114242", "411111111111"},
        {"a spaced card number in the reference", &Request::reference, "PelkPOS 4111 1111 1111 4242", "4111 1111"},
        {"a dashed card number in the clerk", &Request::clerk, "4111-1111-1111-4242", "4111-1111"},
        {"line breaks in the clerk", &Request::clerk, "Bob\r\nApproved: Yes\r\nMessage: APPROVED", "\nApproved: Yes"},
        {"a lone line feed", &Request::clerk, "Bob\nApproval code: T99999", "\nApproval code: T9"},
        {"a unicode line separator", &Request::clerk,
         "Bob\xE2\x80\xA8"
         "Approved: Yes",
         "\xE2\x80\xA8"},
        {"a given approval code", &Request::approvalCode, "V1\rApproved: Yes 378282246310005", "\rApproved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request is declined so that the record's "Approved: No" would stand out against any
        // forged "Approved: Yes" line.
        Request r = request("1,000.13");  // declined: the record holds "Approved: No"
        r.*c.field = c.value;
        Answer a = processor->PostAuth(r);
        ASSERT_TRUE(a.error.empty()) << a.error;
        std::string text = keptText(a.transactionId + "-PostAuth.txt");
        EXPECT_EQ(text.find(c.mustNotHold), std::string::npos) << text;
        // Every line is one of the record's own, none forged, and no 13 digits stand together.
        std::istringstream lines(text);
        int approvedLines = 0;
        for (std::string line; std::getline(lines, line);) {
            // Every line must end in the CR that getline leaves before the LF, and must hold no
            // other CR.
            ASSERT_FALSE(line.empty());
            EXPECT_EQ(line.back(), '\r');
            line.pop_back();
            EXPECT_EQ(line.find('\r'), std::string::npos) << line;
            if (line.rfind("Approved:", 0) == 0) ++approvedLines;
            int run = 0;
            for (char ch : line) {
                // run counts digits, lets a space or dash pass without resetting, and restarts at
                // any other character. "4111 1111 1111 4242" would count 16, so a run reaching 13
                // means card-like digits were kept.
                run = std::isdigit(static_cast<unsigned char>(ch)) ? run + 1 : (ch == ' ' || ch == '-') ? run : 0;
                EXPECT_LT(run, 13) << line;
            }
        }
        // Exactly one Approved line, so no field added a second one.
        EXPECT_EQ(approvedLines, 1);
        EXPECT_NE(text.find("Approved: No"), std::string::npos);
    }
    // What is harmless is kept as typed.
    Request plain = request("25.00", "2712");
    plain.clerk = "Ann-Marie 2";
    std::string text = keptText(processor->Purchase(plain).transactionId + "-Purchase.txt");
    EXPECT_NE(text.find("Clerk: Ann-Marie 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Expiry: 2712\r\n"), std::string::npos);
    EXPECT_NE(text.find("Amount: 25.00\r\n"), std::string::npos);
}

TEST_F(CardTest, ARecordIsForTheStationsOwnAccountOnly) {
    Answer a = processor->Purchase(request("25.00"));
    struct stat st {};
    // The record's mode is 0600: read and write for the owner only, with nothing for group or
    // others.
    ASSERT_EQ(::stat((os::mapPath(kFolder) / (a.transactionId + "-Purchase.txt")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Several processes sell at once on one folder: every sale kept, no approval code given twice.
TEST_F(CardTest, ConcurrentWritersKeepEveryTransactionWithItsOwnCode) {
    const int kEach = 150;
    // Runs once with two child processes and once with four. The folder is removed first so
    // numbering starts afresh each round.
    for (int writers : {2, 4}) {
        SCOPED_TRACE(writers);
        fs::remove_all(os::mapPath(kFolder));
        fs::path codes = root.path() / "codes";
        fs::create_directories(codes);
        std::vector<pid_t> children;
        for (int w = 0; w < writers; ++w) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                std::ofstream out(codes / std::to_string(w));
                // Each child makes its own LocalTestProcessor, so the processes share only the
                // folder.
                LocalTestProcessor own;
                int fine = 0;
                for (int k = 0; k < kEach; ++k) {
                    Answer got = own.Purchase(request("25.00"));
                    if (got.approved && got.error.empty()) ++fine;
                    // Each child writes the code from every answer to its own file, one per line,
                    // for the parent to compare.
                    out << got.approvalCode << "\n";
                }
                out.close();
                // _exit skips static destructors and atexit handlers, so the child does not run
                // the test framework's cleanup. It exits 1 if any sale failed or its code file
                // could not be written.
                _exit(fine == kEach && out ? 0 : 1);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::set<std::string> given;
        int answers = 0;
        for (int w = 0; w < writers; ++w) {
            std::ifstream in(codes / std::to_string(w));
            for (std::string code; std::getline(in, code); ++answers) given.insert(code);
        }
        // Every answer was counted, no code repeats across the children, and the folder holds
        // exactly one record per sale.
        EXPECT_EQ(answers, writers * kEach);
        EXPECT_EQ(given.size(), static_cast<std::size_t>(writers * kEach));
        std::vector<std::string> records = kept();
        ASSERT_EQ(records.size(), static_cast<std::size_t>(writers * kEach));
        std::set<std::string> recorded;
        for (const std::string& name : records) {
            std::string text = keptText(name);
            auto at = text.find("Approval code: ");
            ASSERT_NE(at, std::string::npos) << name;
            // "Approval code: " is 15 characters long, so the six characters after it are the
            // code, such as T00001.
            recorded.insert(text.substr(at + 15, 6));
        }
        EXPECT_EQ(recorded, given);
        fs::remove_all(codes);
    }
}

TEST_F(CardTest, LookupTellsWhatBecameOfATransactionByItsToken) {
    Request sale = request("$1,234.50");
    sale.token = "P000123-4f2a";
    // Lookup later searches by this token; the amount is kept as sent, dollar sign and comma
    // included.
    Answer given = processor->Purchase(sale);
    ASSERT_TRUE(given.approved) << given.message << given.error;
    Request declined = request("1,000.13");
    declined.token = "P000124-77b0";
    ASSERT_FALSE(processor->Purchase(declined).approved);

    // Another processor, as the program after a crash, finds both as they were answered.
    LocalTestProcessor after;
    // A new processor object finds both sales from the kept records alone.
    std::optional<Answer> found = after.Lookup(kFolder, "P000123-4f2a");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->error.empty()) << found->error;
    EXPECT_TRUE(found->approved);
    EXPECT_EQ(found->message, "APPROVED");
    EXPECT_EQ(found->approvalCode, given.approvalCode);
    EXPECT_EQ(found->approvalCode, "T00001");
    EXPECT_EQ(found->transactionId, given.transactionId);
    EXPECT_EQ(found->cardBrand, "VISA");
    EXPECT_EQ(found->amount, "$1,234.50");

    found = after.Lookup(kFolder, "P000124-77b0");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->error.empty()) << found->error;
    EXPECT_FALSE(found->approved);
    EXPECT_EQ(found->message, "DECLINED");
    EXPECT_EQ(found->approvalCode, "");
    // The declined sale took the second number and has no approval code.
    EXPECT_EQ(found->transactionId, "000002");
    EXPECT_EQ(found->amount, "1,000.13");

    // Never asked: nothing.
    EXPECT_EQ(after.Lookup(kFolder, "P000125-0000"), std::nullopt);
    // The folder is named as the requests name it, without regard to case.
    EXPECT_TRUE(after.Lookup("c:\\program files\\x-charge\\localtran", "P000123-4f2a"));
}

TEST_F(CardTest, ATokenFindsItsOwnRecordOnly) {
    Request twelve = request("12.00");
    twelve.token = "P12";
    ASSERT_TRUE(processor->Purchase(twelve).approved);
    // Matching is exact and case-sensitive: prefixes of P12, a trailing blank and a lowercase form
    // all find nothing.
    EXPECT_EQ(processor->Lookup(kFolder, "P1"), std::nullopt);
    EXPECT_EQ(processor->Lookup(kFolder, "P"), std::nullopt);
    EXPECT_EQ(processor->Lookup(kFolder, "P12 "), std::nullopt);
    EXPECT_EQ(processor->Lookup(kFolder, "p12"), std::nullopt);

    Request one = request("1.00");
    one.token = "P1";
    // A Return with token P1 is found separately from P12, and it answers no brand.
    Answer oneGiven = processor->Return(one);
    ASSERT_TRUE(oneGiven.approved);
    auto foundOne = processor->Lookup(kFolder, "P1");
    auto foundTwelve = processor->Lookup(kFolder, "P12");
    ASSERT_TRUE(foundOne && foundTwelve);
    EXPECT_EQ(foundOne->transactionId, oneGiven.transactionId);
    EXPECT_EQ(foundOne->amount, "1.00");
    EXPECT_EQ(foundOne->cardBrand, "");  // a return answers no brand
    EXPECT_EQ(foundTwelve->amount, "12.00");

    // A field that spells a token line is no token line.
    Request forged = request("3.00");
    // Neither a clerk value containing a line break nor a reference spelled like a token line
    // makes P7 findable.
    forged.clerk = "Bob\r\nToken: P7";
    forged.reference = "Token: P7";
    ASSERT_TRUE(processor->Purchase(forged).approved);
    EXPECT_EQ(processor->Lookup(kFolder, "P7"), std::nullopt);

    // A record from before tokens, and one without a token, are found by none.
    root.writeFile(std::string(kFolder) + "\\000090-Purchase.txt",
                   "Operation: Purchase\r\nAmount: 9.00\r\nApproved: Yes\r\nMessage: APPROVED\r\n"
                   "Approval code: T00090\r\n");
    ASSERT_TRUE(processor->Purchase(request("4.00")).approved);
    EXPECT_EQ(processor->Lookup(kFolder, "T00090"), std::nullopt);
    EXPECT_EQ(processor->Lookup(kFolder, "9.00"), std::nullopt);
    for (const std::string& name : kept()) EXPECT_EQ(keptText(name).find("Token: \r"), std::string::npos) << name;
}

// A folder out of sight (a drive or share not mounted for a moment) may hold the transaction: the
// processor cannot tell, and never answers that it has no record of it.
TEST_F(CardTest, LookupInAFolderThatIsNotThereCannotTell) {
    LocalTestProcessor processor;
    root.writeFile("C:\\Blocked", "a file where a folder should be");
    // A missing folder, a path that never existed, a file where a folder should be, and a folder
    // below that file all give an answer whose error says the transaction cannot be found, never
    // nullopt.
    for (const char* folder : {kFolder, "C:\\Nowhere\\At\\All", "C:\\Blocked", "C:\\Blocked\\LocalTran"}) {
        std::optional<Answer> a = processor.Lookup(folder, "P1");
        ASSERT_TRUE(a) << folder;
        EXPECT_FALSE(a->approved) << folder;
        EXPECT_NE(a->error.find("cannot be found"), std::string::npos) << folder << ": " << a->error;
    }
    // Looking makes no folder.
    EXPECT_FALSE(fs::exists(os::mapPath(kFolder)));
    // The same folder once there and read: no record is an answer.
    ASSERT_TRUE(processor.Purchase(request("1.00")).approved);
    // Once the folder exists, an unknown token gives nullopt.
    EXPECT_EQ(processor.Lookup(kFolder, "P1"), std::nullopt);
    // Without a folder or a token there is nothing to look by: the processor cannot tell.
    ASSERT_TRUE(processor.Lookup("", "P1"));
    EXPECT_FALSE(processor.Lookup("", "P1")->error.empty());
    ASSERT_TRUE(processor.Lookup(kFolder, ""));
    EXPECT_FALSE(processor.Lookup(kFolder, "")->error.empty());
}

TEST_F(CardTest, ATokenIsKeptAsSentOrTheCallFails) {
    struct Case {
        const char* what;
        std::string token;
    };
    const Case cases[] = {
        {"a blank", "P1 2"},
        {"a line break", "P1\r\nApproved: Yes"},
        {"a card number", "4111111111114242"},
        {"track data", ";4111111111114242=2712101?"},
        {"a letter beyond ASCII", "P1\xC3\xA9"},
        // Thirteen digits, counted through single dashes, are a card number to the record.
        {"digits the record masks", "1767600000-123-456"},
    };
    // Each of these tokens is refused before any record is written: the answer has an error and no
    // code, Lookup finds nothing, and the folder stays empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Request r = request("25.00");
        r.token = c.token;
        Answer a = processor->Purchase(r);
        EXPECT_FALSE(a.approved);
        EXPECT_FALSE(a.error.empty());
        EXPECT_EQ(a.approvalCode, "");
        EXPECT_EQ(processor->Lookup(kFolder, c.token), std::nullopt);
    }
    EXPECT_TRUE(kept().empty());
    Request r = request("25.00");
    // "1767600000-123-456" counts 10 + 3 + 3 = 16 digits through single dashes and is refused. In
    // this token the letter splits the run into 10 and 6, so it is kept and can be found.
    r.token = "1767600000-P123-456";
    ASSERT_TRUE(processor->Purchase(r).approved);
    EXPECT_TRUE(processor->Lookup(kFolder, r.token));
}

// Lookup while another process sells: a transaction is found whole or not at all.
TEST_F(CardTest, LookupWhileAnotherProcessSellsFindsWholeTransactionsOnly) {
    const int kSales = 120;
    // The folder is there from the start: one out of sight is no answer either way.
    ASSERT_TRUE(fs::create_directories(os::mapPath(kFolder)));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        LocalTestProcessor own;
        int fine = 0;
        for (int k = 0; k < kSales; ++k) {
            Request r = request("25.00");
            // Tokens C0, C1 and onward are written in order, so the looker waits on one at a time.
            r.token = "C" + std::to_string(k);
            if (own.Purchase(r).approved) ++fine;
        }
        _exit(fine == kSales ? 0 : 1);
    }
    LocalTestProcessor looker;
    int next = 0, looks = 0;
    while (next < kSales && looks < 100000) {
        ++looks;
        std::optional<Answer> a = looker.Lookup(kFolder, "C" + std::to_string(next));
        // nullopt means the record is not written yet; the loop polls again, up to 100000 looks in
        // all.
        if (!a) continue;
        // A record that is found must be whole: no error, approved, a six-character code, the
        // amount and the brand.
        ASSERT_TRUE(a->error.empty()) << a->error;
        EXPECT_TRUE(a->approved);
        EXPECT_EQ(a->approvalCode.size(), 6u);
        EXPECT_EQ(a->amount, "25.00");
        EXPECT_EQ(a->cardBrand, "VISA");
        ++next;
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Once the child has exited, every token not yet seen must be found.
    for (; next < kSales; ++next) EXPECT_TRUE(looker.Lookup(kFolder, "C" + std::to_string(next))) << next;
}

TEST_F(CardTest, ATokenUsedTwiceCannotBeTold) {
    Request r = request("25.00");
    r.token = "P5";
    // Two approved sales share token P5, so Lookup cannot say which one is meant and answers with
    // an error instead of either record.
    ASSERT_TRUE(processor->Purchase(r).approved);
    ASSERT_TRUE(processor->Purchase(r).approved);
    auto found = processor->Lookup(kFolder, "P5");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->error.empty());
    EXPECT_FALSE(found->approved);
}

// A processor that answers what it is told, to stand in for a real one.
class FixedProcessor : public CardProcessor {
public:
    // The aggregate sets approved, message and approvalCode in that order, as the A1 check shows.
    Answer Purchase(const Request&) override { return {true, "OK", "A1"}; }
    Answer PostAuth(const Request&) override { return {}; }
    Answer PreAuth(const Request&) override { return {}; }
    Answer Return(const Request&) override { return {}; }
};

TEST(CardFactory, AnotherProcessorPlugsInBehindTheSameInterface) {
    // The factory is global state, so the test resets it with nullptr at the end, after which
    // createProcessor returns a LocalTestProcessor again.
    setProcessorFactory([](std::string*) { return std::make_shared<FixedProcessor>(); });
    EXPECT_EQ(createProcessor()->Purchase({}).approvalCode, "A1");
    // One that keeps no records it can search says it cannot tell.
    std::optional<Answer> looked = createProcessor()->Lookup(kFolder, "P1");
    ASSERT_TRUE(looked);
    EXPECT_FALSE(looked->error.empty());
    EXPECT_FALSE(looked->approved);
    // A failing factory returns an empty pointer and, when given a string, fills it with the
    // reason.
    setProcessorFactory([](std::string* why) {
        if (why) *why = "The card-processing application is not installed.";
        return std::shared_ptr<CardProcessor>();
    });
    std::string why;
    EXPECT_EQ(createProcessor(&why), nullptr);
    EXPECT_FALSE(why.empty());
    setProcessorFactory(nullptr);
    EXPECT_NE(dynamic_cast<LocalTestProcessor*>(createProcessor().get()), nullptr);
}

}  // namespace
}  // namespace pelk::card
