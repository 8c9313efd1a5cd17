/*
 * Follows the parser's events with a stack of the objects and arrays that are open. Each level
 * remembers the keys seen so far and the token of the value being read, so the tokens joined from
 * the outermost level inwards give the JSON pointer for the error.
 */
#include "host/cli/archive/UniqueKeys.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/cli/archive/FormatError.h"
#include "host/cli/archive/JsonPlace.h"

namespace archive {
namespace {

using Event = nlohmann::json::parse_event_t;

// One open object or array, with the token of the value being read in it.
struct Level {
    bool array = false;
    // The index the next element of an array will take.
    std::size_t elements = 0;
    std::unordered_set<std::string> keys;
    std::string token;
};

class KeyTracker {
public:
    void OnEvent(Event event, const nlohmann::json& parsed)
    {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // Runs before the push, so that a nested container takes its index in the array around
            // it and not in itself.
            EnterValue();
            m_levels.push_back(Level{event == Event::array_start, 0, {}, {}});
            break;
        case Event::object_end:
        case Event::array_end:
            m_levels.pop_back();
            break;
        case Event::key: Key(parsed.get<std::string>()); break;
        case Event::value: EnterValue(); break;
        }
    }

private:
    // A value starts: inside an array it takes the next index.
    void EnterValue()
    {
        // In an object Key has already set the token. In an array the third element gets the token
        // "2" and leaves the counter at 3.
        if (!m_levels.empty() && m_levels.back().array)
            m_levels.back().token = std::to_string(m_levels.back().elements++);
    }
    void Key(const std::string& key)
    {
        Level& level = m_levels.back();
        // Set before the check so that Pointer() ends in the repeated key.
        level.token = PointerToken(key);
        if (!level.keys.insert(key).second)
            throw FormatError(Pointer(), "repeats the key \"" + key + "\" of an earlier member");
    }
    std::string Pointer() const
    {
        std::string pointer;
        for (const Level& level : m_levels)
            pointer += "/" + level.token;
        return pointer;
    }

    std::vector<Level> m_levels;
};

}  // namespace

nlohmann::json::parser_callback_t RefuseRepeatedKeys()
{
    // The callback is a copyable std::function; the shared pointer makes its copies work on one
    // tracker. Take a new callback for each parse, since an aborted one leaves its levels behind.
    auto tracker = std::make_shared<KeyTracker>();
    return [tracker](int, Event event, nlohmann::json& parsed) {
        tracker->OnEvent(event, parsed);
        return true;
    };
}

}  // namespace archive
