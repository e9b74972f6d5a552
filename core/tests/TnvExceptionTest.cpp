/*
 * Checks three error-handling helpers: an exception that owns a chain of nested exceptions, an
 * asserter that reports through a replaceable prompt, and a singleton that detects use after its
 * destruction. Exceptions are thrown as pointers, so whoever catches one must delete it. The
 * singleton reports a dead reference with such an exception. The prompt is shared by all
 * asserters, so tests that set one put it back to null at the end.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Asserter.h"
#include "core/Singleton.h"
#include "core/TnvException.h"

TEST(TnvException, DefaultIsEmpty)
{
    TnvException e;
    EXPECT_TRUE(e.Message().empty());
    EXPECT_TRUE(e.FileName().empty());
    EXPECT_EQ(e.LineNumber(), 0u);
    EXPECT_EQ(e.NestedException(), nullptr);
}

TEST(TnvException, CloneCopiesWholeChainIndependently)
{
    // Each exception takes ownership of the nested one passed to it, so deleting the outermost
    // releases the whole chain and the inner pointers are never deleted here.
    auto* innermost = new TnvException(L"disk", L"a.cpp", 1, nullptr);
    auto* middle = new TnvException(L"file", L"b.cpp", 2, innermost);
    auto* outer = new TnvException(L"save", L"c.cpp", 3, middle);

    TnvException* clone = outer->Clone();
    delete outer;  // the clone must not share any node with the original

    ASSERT_NE(clone->NestedException(), nullptr);
    ASSERT_NE(clone->NestedException()->NestedException(), nullptr);
    EXPECT_EQ(clone->Message(), L"save");
    EXPECT_EQ(clone->NestedException()->Message(), L"file");
    EXPECT_EQ(clone->NestedException()->NestedException()->LineNumber(), 1u);
    EXPECT_EQ(clone->NestedException()->NestedException()->NestedException(), nullptr);
    delete clone;
}

namespace {

// outer -> middle -> inner
TnvException* Chain()
{
    return new TnvException(
        L"outer", L"x.cpp", 1,
        new TnvException(L"middle", L"y.cpp", 2, new TnvException(L"inner", L"z.cpp", 3, nullptr)));
}

// Joins the messages from the outside in, so one comparison covers both the order and the length
// of a chain.
std::wstring Messages(const TnvException& e)
{
    std::wstring text = e.Message();
    for (const TnvException* n = e.NestedException(); n; n = n->NestedException())
        text += L">" + n->Message();
    return text;
}

}  // namespace

// The source of an assignment may be the target itself or live inside the target's chain,
// which the assignment releases; under AddressSanitizer a read of it after the release fails.
TEST(TnvException, AssignmentFromItsOwnChain)
{
    const struct
    {
        const char* name;
        void (*assign)(TnvException& e);
        const wchar_t* after;
    } rows[] = {
        {"self", [](TnvException& e) { e = *&e; }, L"outer>middle>inner"},
        {"nested", [](TnvException& e) { e = *e.NestedException(); }, L"middle>inner"},
        {"nested twice", [](TnvException& e) { e = *e.NestedException()->NestedException(); },
         L"inner"},
        {"outer into nested",
         [](TnvException& e) { const_cast<TnvException&>(*e.NestedException()) = e; },
         L"outer>outer>middle>inner"},
        {"empty", [](TnvException& e) { e = TnvException(); }, L""},
    };
    for (const auto& row : rows) {
        std::unique_ptr<TnvException> e(Chain());
        row.assign(*e);
        EXPECT_EQ(Messages(*e), row.after) << row.name;
        // The copy is read only after its source is gone, so a node shared between the two would
        // show up here.
        const TnvException copy(*e);
        e.reset();
        EXPECT_EQ(Messages(copy), row.after) << row.name << ", copied";
    }
}

TEST(TnvException, ThrowMacroNamesFileAndLine)
{
    try {
        TNV_THROW(L"boom");
    } catch (TnvException* e) {
        EXPECT_EQ(e->Message(), L"boom");
        EXPECT_NE(e->FileName().find(L"TnvExceptionTest.cpp"), std::wstring::npos);
        EXPECT_GT(e->LineNumber(), 0u);
        // The macro throws a heap object, and catching the pointer doesn't free it.
        delete e;
    }
}

TEST(Asserter, SilentReturnsTrueWithoutPrompt)
{
    bool prompted = false;
    Asserter::SetPrompt([&](const std::wstring&, const std::wstring&) {
        prompted = true;
        return 3;
    });
    bool ignore = false;
    EXPECT_TRUE(Asserter(true).Handle(L"f.cpp", 1, ignore));
    EXPECT_FALSE(prompted);
    // The prompt refers to local variables of this test, so it must be removed before they go out
    // of scope.
    Asserter::SetPrompt(nullptr);
}

TEST(Asserter, PromptTextAndAnswers)
{
    std::wstring caption, text;
    int answer = 3;
    // The answer is captured by reference, so changing the variable changes what the same prompt
    // returns next. Of the answers tried, 3 makes Handle return true, while 2 and the unknown 99
    // make it return false.
    Asserter::SetPrompt([&](const std::wstring& c, const std::wstring& t) {
        caption = c;
        text = t;
        return answer;
    });
    bool ignore = false;
    EXPECT_TRUE(Asserter(false).Handle(L"f.cpp", 1, ignore));
    EXPECT_EQ(caption, L"Tarnuvell Assertion");
    EXPECT_EQ(text, L"Debug Assertion Failed!\n\n(Press Retry to debug the application)");
    answer = 2;
    EXPECT_FALSE(Asserter(false).Handle(L"f.cpp", 1, ignore));
    answer = 99;  // an unknown answer is no action
    EXPECT_FALSE(Asserter(false).Handle(L"f.cpp", 1, ignore));
    EXPECT_FALSE(ignore);
    Asserter::SetPrompt(nullptr);
}

// Forwards to the singleton's Destroy, which lets a test end an instance's life at a chosen
// moment.
struct SingletonTestAccess
{
    template <class T>
    static void Destroy()
    {
        Singleton<T>::Destroy();
    }
};

namespace {
struct CountedSingleton
{
    // Counts constructions, which shows whether an instance was reused or built anew.
    static int made;
    CountedSingleton() { ++made; }
    int value = 5;
};
int CountedSingleton::made = 0;
}  // namespace

TEST(Singleton, DeadReferenceThrowsOnceThenRecreates)
{
    EXPECT_EQ(Singleton<CountedSingleton>::Instance().value, 5);
    EXPECT_EQ(&Singleton<CountedSingleton>::Instance(), &Singleton<CountedSingleton>::Instance());
    EXPECT_EQ(CountedSingleton::made, 1);

    SingletonTestAccess::Destroy<CountedSingleton>();
    try {
        // The first access after the destruction throws instead of quietly building a new
        // instance. That one report is enough: the next access creates a second object, bringing
        // the count to 2.
        Singleton<CountedSingleton>::Instance();
        FAIL() << "expected a dead reference";
    } catch (TnvException* e) {
        EXPECT_EQ(e->Message(), L"Dead reference detected.");
        EXPECT_EQ(e->FileName(), L"Singleton");
        EXPECT_EQ(e->LineNumber(), 232u);
        delete e;
    }
    EXPECT_EQ(Singleton<CountedSingleton>::Instance().value, 5);
    EXPECT_EQ(CountedSingleton::made, 2);
}
