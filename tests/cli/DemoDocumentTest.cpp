// The shipped demo configuration holds what the demo promises, and its links,
// markers and connections fit together.
#include <algorithm>
#include <regex>

#include <gtest/gtest.h>

#include "host/cli/archive/Archive.h"
#include "host/cli/demo/DemoDocument.h"
#include "platform/objsvc/Rights.h"

namespace {

namespace snap = objsvc::snapshot;

// Checks the demo configuration as one graph: objects found by name or oid, connections that lead
// from a source through a named point to a sink, and link records and markers read out of the code
// texts. Apart from the round trip of the document, the tests work on the snapshot "demo", which
// is built anew for each test. They find an object, take the records from its text or its enclosed
// code object, and compare them with the oids Connected gives.
class DemoDocument : public ::testing::Test {
protected:
    // Inside the fixture "demo::" still means the namespace, because a name before "::" is looked
    // up among types and namespaces only, so the member may share its name.
    snap::Snapshot demo = demo::DemoSnapshot("creator");

    const snap::Object* Named(const std::string& name) const
    {
        auto found = std::find_if(demo.objects.begin(), demo.objects.end(), [&](const auto& o) { return o.name == name; });
        return found == demo.objects.end() ? nullptr : &*found;
    }
    const snap::Object& Object(const std::string& oid) const
    {
        return *std::find_if(demo.objects.begin(), demo.objects.end(), [&](const auto& o) { return o.oid == oid; });
    }
    // The objects connected to `source` through its connection point `point`.
    std::vector<std::string> Connected(const std::string& source, const std::string& point) const
    {
        // Order and repeats are kept from the connection list, so a comparison with a whole vector
        // also fails on a second connection.
        std::vector<std::string> sinks;
        for (const auto& c : demo.connections)
            if (c.source == source && c.sourcePoint == point)
                sinks.push_back(c.sink);
        return sinks;
    }
    // The code object of a SEQ block or template: the code object enclosed by it.
    const snap::Object* CodeOf(const snap::Object& owner) const
    {
        auto found = std::find_if(demo.objects.begin(), demo.objects.end(), [&](const auto& o) {
            return o.parent == owner.oid && o.objectClass == snap::kClassSTCode;
        });
        return found == demo.objects.end() ? nullptr : &*found;
    }
    // Stored link records of a code text: identifier and length word.
    static std::vector<std::pair<std::string, std::string>> Links(const std::string& code)
    {
        // The byte F0 opens a record and BA closes it; between them stand digits grouped 1-3-4-8
        // and the length word, as in 1-234-5678-12345678;LONG;. A text that differs in any part of
        // this form is not counted as a link.
        static const std::regex record("\xF0([0-9]-[0-9]{3}-[0-9]{4}-[0-9]{8});(SHORT|LONG);\xBA");
        std::vector<std::pair<std::string, std::string>> links;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), record); it != std::sregex_iterator(); ++it)
            links.emplace_back((*it)[1], (*it)[2]);
        return links;
    }
    static std::vector<std::string> Markers(const std::string& code)
    {
        // One byte both opens and closes a marker, and a match uses up its closing byte. With M
        // for that byte, "MaM b McM" gives a and c, but not the " b " between them.
        static const std::regex marker("\xA4([^\xA4]*)\xA4");
        std::vector<std::string> markers;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), marker); it != std::sregex_iterator(); ++it)
            markers.push_back((*it)[1]);
        return markers;
    }
};

TEST_F(DemoDocument, TheShippedDocumentIsWrittenAsAnExportWouldBe)
{
    // Reading and writing back must give the same text to the byte, so a hand edit in a layout the
    // writer would not produce fails here even if it reads as the same data.
    EXPECT_EQ(archive::WriteArchive(archive::ReadArchive(demo::DemoDocument())), demo::DemoDocument());
}

TEST_F(DemoDocument, EveryCodeLineEndsWithCarriageReturnLineFeed)
{
    for (const auto& o : demo.objects) {
        if (!o.hasCode)
            continue;
        // Stops the test on a shorter text, since size() - 2 is unsigned and would wrap to a huge
        // start position.
        ASSERT_GE(o.code.size(), 2u) << o.name;
        EXPECT_EQ(o.code.substr(o.code.size() - 2), "\r\n") << o.name;
        for (std::size_t at = o.code.find('\n'); at != std::string::npos; at = o.code.find('\n', at + 1))
            EXPECT_EQ(o.code[at - 1], '\r') << o.name;
        // The loop finds a line feed without its carriage return, the counts find the reverse:
        // "a\rb\r\n" passes the loop but has two returns against one feed.
        EXPECT_EQ(std::count(o.code.begin(), o.code.end(), '\r'), std::count(o.code.begin(), o.code.end(), '\n'))
            << o.name;
    }
}

TEST_F(DemoDocument, EveryStoredLinkIsAReferenceConnectedToItsCodeObject)
{
    for (const auto& o : demo.objects) {
        for (const auto& [oid, form] : Links(o.code)) {
            EXPECT_EQ(Object(oid).objectClass, snap::kClassSTReference) << o.name;
            // Holds one way only: a link in the text needs its connection, while a connection
            // without a link passes.
            const auto refs = Connected(o.oid, "CNX_STReferences");
            EXPECT_NE(std::find(refs.begin(), refs.end(), oid), refs.end()) << o.name << " " << oid;
        }
    }
}

TEST_F(DemoDocument, TemplatesHaveBothKindsOfQuestionAndOneNestsTheOther)
{
    std::vector<const snap::Object*> templates;
    for (const auto& o : demo.objects)
        if (o.objectClass == snap::kClassSTTemplate)
            templates.push_back(&o);
    ASSERT_EQ(templates.size(), 2u);
    // Counted over both templates, so the final 1 means that one template holds a single link and
    // the other none.
    int nestingLinks = 0;
    for (const snap::Object* t : templates) {
        std::vector<std::string> types;
        for (const auto& q : Connected(t->oid, "CNX_Substitutions"))
            types.push_back(Object(q).typeName);
        EXPECT_NE(std::find(types.begin(), types.end(), "ST Control Question"), types.end()) << t->name;
        EXPECT_NE(std::find(types.begin(), types.end(), "ST Substitution Question"), types.end()) << t->name;

        const snap::Object* code = CodeOf(*t);
        ASSERT_NE(code, nullptr) << t->name;
        EXPECT_EQ(Connected(code->oid, "CNX_STTemplate"), std::vector<std::string>{t->oid});
        const auto connectedQuestions = Connected(code->oid, "CNX_STSubstitutionQuestions");
        EXPECT_FALSE(Markers(code->code).empty()) << t->name;
        // A marker's text is the oid of its question, so it is looked up among the connected oids
        // as it stands.
        for (const auto& marker : Markers(code->code))
            EXPECT_NE(std::find(connectedQuestions.begin(), connectedQuestions.end(), marker), connectedQuestions.end())
                << t->name << " " << marker;
        for (const auto& [oid, form] : Links(code->code)) {
            // The reference must stand for another template; one that named its own would nest the
            // template in itself.
            EXPECT_NE(Object(oid).referenceTemplate, t->oid);
            ++nestingLinks;
        }
    }
    EXPECT_EQ(nestingLinks, 1);
}

TEST_F(DemoDocument, HoldsEachKindOfObjectTheDemoPromises)
{
    const snap::Object* instance = Named("FIC101_CODE");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->flags & 2u, 2u);
    EXPECT_EQ(Links(instance->code).size(), 1u);

    const snap::Object* mon = Named("S1");
    ASSERT_NE(mon, nullptr);
    EXPECT_EQ(mon->objectClass, snap::kClassSEQ);
    EXPECT_EQ(mon->typeName, "MON");
    ASSERT_NE(CodeOf(*mon), nullptr);
    // Records come in text order, so the checks below also fix that the SHORT link stands before
    // the LONG one.
    const auto links = Links(CodeOf(*mon)->code);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].second, "SHORT");
    EXPECT_EQ(links[1].second, "LONG");

    const snap::Object* ind = Named("S2");
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->typeName, "IND");
    EXPECT_EQ(CodeOf(*ind), nullptr);

    const snap::Object* text = Named("NOTES");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->objectClass, snap::kClassTextObject);
    EXPECT_TRUE(text->hasColorFile);

    const snap::Object* definition = Named("PID_DEF");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->objectClass, snap::kClassSTCode);
    EXPECT_EQ(definition->flags & 2u, 0u);

    const snap::Object* locked = Named("FIC102_CODE");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->readOnly);
    EXPECT_EQ(locked->flags & 2u, 2u);
}

TEST_F(DemoDocument, NestedAnswersFollowAReferenceInsideTheTemplate)
{
    const snap::Object* outer = Named("FIC101_PID");
    ASSERT_NE(outer, nullptr);
    const auto nested = std::find_if(outer->answers.begin(), outer->answers.end(),
                                     [](const auto& a) { return !a.path.empty(); });
    ASSERT_NE(nested, outer->answers.end());
    // The path is looked up as a single oid, so the answer chosen must lie exactly one reference
    // deep.
    const snap::Object& inner = Object(nested->path);
    EXPECT_EQ(inner.objectClass, snap::kClassSTReference);
    EXPECT_EQ(Object(inner.parent).oid, CodeOf(Object(outer->referenceTemplate))->oid);
}

// A login the demo names keeps the demo's rights: made by viewer, the demo
// still lets viewer only read.
TEST_F(DemoDocument, TheCreatorHoldsEveryRightAndTheViewerOnlyReads)
{
    ASSERT_EQ(demo.users.size(), 2u);
    EXPECT_EQ(demo.users[0].login, "creator");
    EXPECT_EQ(demo.users[0].rights, objsvc::FullRights());
    EXPECT_EQ(demo.users[1].rights, std::vector<std::string>{"Read"});

    const snap::Snapshot asViewer = demo::DemoSnapshot(demo.users[1].login);
    // The creator's entry and the demo's own viewer fall together here, so the list shrinks from
    // two to one.
    ASSERT_EQ(asViewer.users.size(), 1u);
    EXPECT_EQ(asViewer.users[0].login, "viewer");
    EXPECT_EQ(asViewer.users[0].rights, std::vector<std::string>{"Read"});
}

}  // namespace
