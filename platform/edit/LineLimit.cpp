#include "platform/edit/LineLimit.h"

#include "platform/edit/SECEdit.h"

namespace secedit {

bool ReplacementFits(const SECEdit& model, const SECEditLineColPair& range, std::string_view text)
{
    const long long limit = SECEDIT_MAX_LINE_LENGTH;
    const long long before = range.start.nCol;
    const long long after = model.GetLineLength(range.end.nLine) - range.end.nCol;
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos)
        return before + static_cast<long long>(text.size()) + after <= limit;
    // Every line of the text: the first joins what stands before the range,
    // the last what stands after it.
    if (before + static_cast<long long>(firstBreak) - 1 > limit)
        return false;
    std::size_t start = firstBreak + 1;
    for (std::size_t stop; (stop = text.find('\n', start)) != std::string_view::npos; start = stop + 1)
        if (static_cast<long long>(stop - start) - 1 > limit)
            return false;
    return static_cast<long long>(text.size() - start) + after <= limit;
}

} // namespace secedit
