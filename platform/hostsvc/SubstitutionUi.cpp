// The installable question UI.
#include "platform/hostsvc/SubstitutionUi.h"

namespace hostsvc {
namespace {

// Without a host, nobody can answer: every dialog is cancelled.
class CancellingSubstitutionUi : public SubstitutionUi {
public:
    std::optional<std::size_t> PickSubstitute(const SubstitutionRequest&) override { return std::nullopt; }
    std::optional<std::vector<SubstitutionEdit>> ManageSubstitutes(const SubstitutionRequest&) override
    {
        return std::nullopt;
    }
};

SubstitutionUi*& Installed()
{
    static SubstitutionUi* installed = nullptr;
    return installed;
}

} // namespace

SubstitutionUi& GetSubstitutionUi()
{
    static CancellingSubstitutionUi fallback;
    SubstitutionUi* ui = Installed();
    return ui != nullptr ? *ui : fallback;
}

SubstitutionUi* SetSubstitutionUi(SubstitutionUi* ui)
{
    SubstitutionUi* before = Installed();
    Installed() = ui;
    return before;
}

} // namespace hostsvc
