/*
 * Exercises stored objects through their handles: names, connections, parents, parameters, code
 * and files. Tests make their objects with Make in the database that DbTest sets up, then read
 * them back, often through a second handle built from the same id. Refusals come in two forms:
 * connecting and disconnecting return OBJSVC_S_REFUSED, while a bad name, a write to read-only
 * code or the use of a deleted object throws CObjectStoreException. Failed calls are followed by a
 * look at the state where it must have stayed as it was.
 */
#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;

class ObjectsTest : public objsvc::test::DbTest {
protected:
    // Without further arguments this makes an instance with no parent. Passing 0 as flags makes an
    // object for which IsInstance is false.
    COidHandle<CpoPObject> Make(const char* objectClass, const std::string& type, const std::string& name,
                                const COidHandleBase& parent = {}, DWORD flags = kFlagInstance)
    {
        return objsvc::CreateObject(objectClass, type, name, flags, parent);
    }
};

// No name written holds a byte that marks links or questions in code.
TEST_F(ObjectsTest, NamesRefuseMarkerBytes)
{
    const auto code = Make(snap::kClassSTCode, "ST_CODE", "C1");
    // "B\xA4" and "C" are separate literals because C is a hex digit and would otherwise be read
    // as part of the escape.
    for (const char* name : {"A\xF0", "\xBA", "B\xA4" "C", "\xBF"}) {
        EXPECT_THROW(code->SetName(name), CObjectStoreException) << name;
        EXPECT_THROW(Make(snap::kClassSTCode, "ST_CODE", name), CObjectStoreException) << name;
    }
    // None of the refused renames may leave a trace. The name with E9 that follows shows that a
    // byte above 127 is not refused for that alone.
    EXPECT_EQ(code->GetName(), "C1");
    code->SetName("C\xE9");
    EXPECT_EQ(code->GetName(), "C\xE9");
}

TEST_F(ObjectsTest, ConnectionsByNameListConnectAndDelete)
{
    const auto code = Make(snap::kClassSTCode, "ST_CODE", "C1");
    const auto q1 = Make(snap::kClassQuestion, "ST Control Question", "Q1");
    const auto q2 = Make(snap::kClassQuestion, "ST Substitution Question", "Q2");

    std::vector<COidHandle<CpoPObject>> objects;
    // Having no connections is reported by the result code, not by S_OK with an empty list.
    EXPECT_EQ(code->GetConnectedObjects(kCnxQuestions, objects), OBJSVC_E_NOTFOUND);
    EXPECT_TRUE(objects.empty());

    const CpoConnectionParam from = code->GetConnectionParam(kCnxQuestions);
    // MayConnect only asks. Had it made the connection, the Connect after it would be refused as a
    // repetition.
    EXPECT_EQ(from.MayConnect(q1->GetConnectionParam(kCnxCode)), S_OK);
    EXPECT_EQ(from.Connect(q1->GetConnectionParam(kCnxCode)), S_OK);
    EXPECT_EQ(from.Connect(q2->GetConnectionParam(kCnxCode)), S_OK);
    // The same connection twice is refused.
    EXPECT_NE(from.MayConnect(q1->GetConnectionParam(kCnxCode)), S_OK);
    EXPECT_EQ(from.Connect(q1->GetConnectionParam(kCnxCode)), OBJSVC_S_REFUSED);

    // Listing order is creation order; point names match without regard to case.
    std::vector<COidHandle<CpoConnection>> connections;
    // The list is asked for in lower case, yet the connection gives the point's name back in its
    // usual spelling. The code object is the source, because Connect was called on its point, and
    // the questions are the sinks; asked from a question, the same connection leads back to the
    // code.
    ASSERT_EQ(code->GetConnections("cnx_stsubstitutionquestions", connections), S_OK);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0]->GetSinkObject(), q1);
    EXPECT_EQ(connections[1]->GetSinkObject(), q2);
    EXPECT_EQ(connections[0]->GetSourceObject(), code);
    EXPECT_EQ(connections[0]->GetSourceConnectionParam().GetName(), kCnxQuestions);
    EXPECT_EQ(connections[0]->GetSinkConnectionParam().GetName(), kCnxCode);
    ASSERT_EQ(q2->GetConnectedObjects(kCnxCode, objects), S_OK);
    EXPECT_EQ(objects.at(0), code);

    // Removes the connection and neither of its ends: the other question stays connected and q1
    // still exists.
    EXPECT_EQ(connections[0]->Delete(q1, false, true, true), S_OK);
    ASSERT_EQ(code->GetConnectedObjects(kCnxQuestions, objects), S_OK);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], q2);
    // Built anew from the id, so the answer comes from a fresh look for the connection and not
    // from the handle already held.
    EXPECT_TRUE(COidHandle<CpoConnection>(COidHandleBase(connections[0].GetOid())).IsNull());
    EXPECT_TRUE(COidHandle<CpoPObject>(q1).NotNull());

    // A connection of an object to itself is listed under each of its points, once.
    EXPECT_EQ(code->GetConnectionParam("CNX_A").Connect(code->GetConnectionParam("CNX_B")), S_OK);
    EXPECT_EQ(code->GetConnectionParam("CNX_A").Connect(code->GetConnectionParam("CNX_A")), S_OK);
    std::vector<COidHandle<CpoConnection>> own;
    ASSERT_EQ(code->GetConnections("CNX_A", own), S_OK);
    EXPECT_EQ(own.size(), 2u);
    ASSERT_EQ(code->GetConnections("CNX_B", own), S_OK);
    EXPECT_EQ(own.size(), 1u);

    // A read-only end refuses connections and their removal.
    q2->SetReadOnly(true);
    // The pair whose connection was deleted above may be connected again, and the lock on q2 does
    // not hinder the code object's other connections.
    EXPECT_EQ(from.Connect(q1->GetConnectionParam(kCnxCode)), S_OK);
    EXPECT_EQ(connections[1]->Delete(q2, false, true, true), OBJSVC_S_REFUSED);
    EXPECT_EQ(Make(snap::kClassSTCode, "", "C2")->GetConnectionParam(kCnxQuestions).Connect(
                  q2->GetConnectionParam(kCnxCode)),
              OBJSVC_S_REFUSED);
}

// What may be connected once C1's questions point is connected to Q1's code
// point: only the very same connection again, or one with an end that
// cannot change, is refused.
TEST_F(ObjectsTest, MayConnectRefusesTheSameConnectionAndEndsThatCannotChange)
{
    const auto code = Make(snap::kClassSTCode, "ST_CODE", "C1");
    const auto q1 = Make(snap::kClassQuestion, "", "Q1");
    // Despite its name, locked can be changed and is connected to nothing; readOnly is the one
    // whose end cannot change.
    const auto locked = Make(snap::kClassQuestion, "", "Q2");
    const auto readOnly = Make(snap::kClassQuestion, "", "Q3");
    ASSERT_EQ(code->GetConnectionParam(kCnxQuestions).Connect(q1->GetConnectionParam(kCnxCode)), S_OK);
    readOnly->SetReadOnly(true);
    // An id 1000 above one just given out belongs to no object in this small database, so the
    // point has a value but nothing behind it, unlike the null point in the last case.
    const CpoConnectionParam missing(COidStruct(code.GetOid().Value() + 1000), kCnxCode);
    struct Case {
        const char* what;
        CpoConnectionParam source, sink;
        HRESULT expected;
    };
    const Case cases[] = {
        {"the same connection", code->GetConnectionParam(kCnxQuestions), q1->GetConnectionParam(kCnxCode),
         OBJSVC_S_REFUSED},
        {"the same, points in other cases", code->GetConnectionParam("cnx_stsubstitutionquestions"),
         q1->GetConnectionParam("cnx_stCODE"), OBJSVC_S_REFUSED},
        {"the reverse direction", q1->GetConnectionParam(kCnxCode), code->GetConnectionParam(kCnxQuestions), S_OK},
        {"another sink point", code->GetConnectionParam(kCnxQuestions), q1->GetConnectionParam("CNX_Other"), S_OK},
        {"another source point", code->GetConnectionParam("CNX_Other"), q1->GetConnectionParam(kCnxCode), S_OK},
        {"another sink", code->GetConnectionParam(kCnxQuestions), locked->GetConnectionParam(kCnxCode), S_OK},
        {"a read-only sink", code->GetConnectionParam(kCnxQuestions), readOnly->GetConnectionParam(kCnxCode),
         OBJSVC_S_REFUSED},
        {"a read-only source", readOnly->GetConnectionParam(kCnxCode), code->GetConnectionParam(kCnxQuestions),
         OBJSVC_S_REFUSED},
        {"a missing sink", code->GetConnectionParam(kCnxQuestions), missing, OBJSVC_S_REFUSED},
        {"a null sink", code->GetConnectionParam(kCnxQuestions), CpoConnectionParam(), OBJSVC_S_REFUSED},
    };
    // MayConnect makes nothing, so the cases do not affect each other and their order is free.
    for (const Case& c : cases)
        EXPECT_EQ(c.source.MayConnect(c.sink), c.expected) << c.what;
}

TEST_F(ObjectsTest, QueriesOfAnObject)
{
    // The parents form a chain, A1 over FIC101 over FIC101_CODE, with DEF directly under A1. The
    // searches below climb this chain.
    const auto area = Make(snap::kClassPObject, "Area", "A1");
    const auto block = Make(snap::kClassPObject, "STBlock", "FIC101", area);
    const auto code = Make(snap::kClassSTCode, "ST_CODE", "FIC101_CODE", block);
    const auto definition = Make(snap::kClassSTCode, "ST_CODE", "DEF", area, 0);

    // Starts with a value no search returns, so a call that leaves it untouched is noticed.
    std::string enclosing = "stale";
    EXPECT_EQ(code->GetEnclosingObject("STBlock", enclosing, 99), S_OK);
    EXPECT_EQ(enclosing, block.Stringify());
    // The last argument limits how far up the search goes: with 0 not even the direct parent is
    // found. Finding nothing still returns S_OK, so a caller has to look at the string.
    EXPECT_EQ(code->GetEnclosingObject("STBlock", enclosing, 0), S_OK);
    EXPECT_EQ(enclosing, "");
    // The search goes upwards only: FIC101 lies beneath the area and is not found.
    EXPECT_EQ(area->GetEnclosingObject("STBlock", enclosing, 99), S_OK);
    EXPECT_EQ(enclosing, "");

    // A SEQ block is an ST block of its own type ("MON"): its code object finds it.
    const auto seq = Make(snap::kClassSEQ, "MON", "S1", area);
    const auto seqCode = Make(snap::kClassSTCode, "ST_CODE", "S1_CODE", seq);
    EXPECT_EQ(seqCode->GetEnclosingObject("STBlock", enclosing, 99), S_OK);
    EXPECT_EQ(enclosing, seq.Stringify());
    EXPECT_EQ(seqCode->GetEnclosingObject("MON", enclosing, 99), S_OK);
    EXPECT_EQ(enclosing, seq.Stringify());

    EXPECT_TRUE(code->IsInstance());
    EXPECT_FALSE(definition->IsInstance());
    EXPECT_EQ(code->GetTypeName(), "ST_CODE");
    EXPECT_EQ(code->GetClassName(), snap::kClassSTCode);
    EXPECT_FALSE(code->IsReadOnly());
    EXPECT_EQ(code->GetParent(), block);

    // Read-only code cannot be written.
    definition->SetReadOnly(true);
    EXPECT_TRUE(definition->IsReadOnly());
    EXPECT_THROW(definition->SetCode("x"), CObjectStoreException);

    // A deleted object is gone for every handle.
    const std::string oid = block.Stringify();
    EXPECT_EQ(block->Delete(), S_OK);
    COidHandle<CpoPObject> again;
    // Reading the id succeeds although its object is gone; IsNull is what tells. The old handle
    // throws when it is used.
    EXPECT_EQ(again.DeStringify(oid), S_OK);
    EXPECT_TRUE(again.IsNull());
    EXPECT_THROW(block->GetName(), CObjectStoreException);
}

TEST_F(ObjectsTest, ParameterFacadesReadStageAndCommit)
{
    const auto seq = Make(snap::kClassSEQ, "MON", "S1");
    seq->SetParameter("SourceCodeCompiled", "1");

    auto pfc = GetPFCManager()->GetPFC(seq, 0);
    // NAME leads to the object's own name and not to a stored parameter, so committing it further
    // down renames the object.
    CParameterFacade* name = pfc->Lookup("NAME", 2, 0xFFFF, 4, 0x800);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetTextValue(), "S1");
    // Lookup gives null for a parameter that has not been set. LookupOrAdd, used below for
    // SelectedEditor, makes one that can be filled and committed.
    EXPECT_EQ(pfc->Lookup("SFC Editor"), nullptr);

    CParameterFacade* compiled = pfc->Lookup("SourceCodeCompiled");
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(compiled->SetTextValue("0", 1, 1, 0), S_OK);
    EXPECT_EQ(seq->GetParameter("SourceCodeCompiled"), "1");  // staged only
    // SetTextValue holds the new value back until this call; before it the object still reads "1",
    // after it "0".
    EXPECT_EQ(compiled->Commit(1, 1, 1, 1), S_OK);
    EXPECT_EQ(seq->GetParameter("SourceCodeCompiled"), "0");

    name->SetTextValue("S1_RENAMED", 1, 1, 0);
    name->Commit(1, 1, 1, 1);
    EXPECT_EQ(seq->GetName(), "S1_RENAMED");

    CParameterFacade* editor = pfc->LookupOrAdd("SelectedEditor");
    editor->SetTextValue("Quill Editor", 1, 1, 0);
    editor->Commit(1, 1, 1, 1);
    pfc->Release();
    EXPECT_EQ(seq->GetParameter("SelectedEditor"), "Quill Editor");

    // A deleted object has no parameters to look up.
    const COidHandleBase gone(seq.GetOid());
    ASSERT_EQ(seq->Delete(), S_OK);
    // GetPFC still gives something to ask for a deleted object, and it is the lookup that returns
    // null, even for NAME.
    EXPECT_EQ(GetPFCManager()->GetPFC(gone, 0)->Lookup("NAME"), nullptr);
}

TEST_F(ObjectsTest, BlocksCodeObjectsFilesAndColourFiles)
{
    const auto seq = Make(snap::kClassSEQ, "IND", "S2");
    COidHandle<CpoSEQ> block(seq);
    // Preset to the opposite of what is expected, to show that the call writes it.
    int exists = 1;
    EXPECT_TRUE(block->GetCodeObject(exists).IsNull());
    EXPECT_EQ(exists, 0);
    const COidHandle<CpoSTCode> made = block->GetNewCodeObject();
    ASSERT_TRUE(made.NotNull());
    EXPECT_TRUE(made->IsInstance());
    EXPECT_EQ(block->GetCodeObject(exists), made);
    EXPECT_EQ(exists, 1);
    // A block has one code object: a second call returns the one already made.
    EXPECT_EQ(block->GetNewCodeObject(), made);
    // An ST code object is its own code object.
    EXPECT_EQ(COidHandle<CpoST>(made)->GetCodeObject(exists), made);

    std::string file;
    EXPECT_EQ(block->GetFileParm(file, "missing"), E_FAIL);
    // The length is given because the bytes hold a zero, at which a plain literal would end. The
    // 22 are 19 of text, then 00, FF and the literal's own closing zero, and all must come back.
    const std::string colours("[SEQL]\r\nTabSize=4\r\n\x00\xFF", 22);
    block->SetSyntaxColorFile(colours);
    EXPECT_EQ(block->GetSyntaxColorFile(file), S_OK);
    EXPECT_EQ(file, colours);

    const auto text = Make(snap::kClassTextObject, "TEXT", "NOTES");
    Make(snap::kClassSTCode, "", "NOTES");  // same name, other class
    // Looks by name among text objects alone, so the ST code object that is also called NOTES must
    // not be returned.
    const COidHandle<CpoTextObject> found = CpoTextObject::GetTextHandle("NOTES");
    EXPECT_EQ(found, text);
    EXPECT_TRUE(CpoTextObject::GetTextHandle("NONE").IsNull());
    found->SetSyntaxColorFile("[TEXT]");
    EXPECT_EQ(found->GetSyntaxColorFile(file), S_OK);
    EXPECT_EQ(file, "[TEXT]");
}

}  // namespace
