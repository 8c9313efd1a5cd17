// A small configuration of linked templates for the link tests that read a
// real database.
#pragma once

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkBlock.h"
#include "quill/resources/StringTable.h"
#include "tests/objsvc/TestDb.h"
#include "tests/support/StoredLink.h"

#include <string>

namespace quill::links::test {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

// A code object B1_CODE with link LINK1 to template OUTER, whose code names
// questions TAG, MODE (a control question) and GAIN and holds a link to
// template INNER with question RATE. LINK1 answers TAG, MODE and, through the
// nested link, RATE; GAIN stays raised.
class LinkDbTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        code = Make(snap::kClassSTCode, "STCode", "B1_CODE");
        inner = Template("INNER");
        rate = Question(inner, "RATE", "ST Substitution Question");
        inner->SetCode("RATE := " + QuestionMarker(rate) + ";");
        inner->SetTemplateValid();

        outer = Template("OUTER");
        tag = Question(outer, "TAG", "ST Substitution Question");
        mode = Question(outer, "MODE", "ST Control Question");
        gain = Question(outer, "GAIN", "ST Substitution Question");
        nested = objsvc::CreateReference(inner, outer, "NESTED", {});
        outer->SetCode("TAG := " + QuestionMarker(tag) + ";\r\nMODE := " + QuestionMarker(mode) + ";\r\n" +
                       StoredLink(nested.GetOid(), true) + "\r\n");
        outer->SetTemplateValid();
        link = objsvc::CreateReference(outer, code, "LINK1",
                                       {{tag.Stringify(), "FIC101", ""},
                                        {mode.Stringify(), "AUTO", ""},
                                        {rate.Stringify(), "5.0", nested.Stringify()}});
    }

    COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const char* name)
    {
        return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
    }
    COidHandle<CpoSTTemplate> Template(const char* name)
    {
        return COidHandle<CpoSTTemplate>(Make(snap::kClassSTTemplate, "ST_TMPL", name));
    }
    COidHandle<CpoPObject> Question(const COidHandleBase& templ, const char* name, const char* type)
    {
        COidHandle<CpoPObject> question = Make(snap::kClassQuestion, type, name);
        COidHandle<CpoPObject>(templ)->GetConnectionParam(kCnxSubstitutions)
            .Connect(question->GetConnectionParam(kCnxCode));
        return question;
    }

    LinkHeader Header(TemplateStatus status) const
    {
        return LinkHeader{"LINK1", "OUTER", status,
                          {{"MODE-> AUTO"}, {"TAG-> FIC101", "INNER\\RATE-> 5.0"}, {"GAIN"}}};
    }

    // Whether a report holds string `id`'s text, at `level`.
    bool Reported(UINT id, int level) const
    {
        for (const objsvc::ErrorReport& r : sink.reports) {
            if (r.text.find(LoadString(id)) != std::string::npos && r.level == level)
                return true;
        }
        return false;
    }

    const std::string kExpanded = "TAG := FIC101;\r\nMODE := AUTO;\r\nRATE := 5.0;\r\n";
    COidHandle<CpoPObject> code, rate, tag, mode, gain;
    COidHandle<CpoSTTemplate> inner, outer;
    COidHandle<CpoSTReference> nested, link;
};

} // namespace quill::links::test
