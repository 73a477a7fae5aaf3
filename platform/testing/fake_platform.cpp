/*
 * Answers the program's requests from members that a test fills, and keeps lists that the test
 * reads afterwards. Message boxes, program starts, help openings, folder and drive changes and
 * registry reads are logged before the answer is given, so refused ones are in the lists too.
 */
#include "platform/testing/fake_platform.h"

#include <algorithm>
#include <cstring>

namespace platform::testing {

void RecordingMessageBoxes::show(QWidget*, const QString& text, const QString& title, int style)
{
    shown.push_back({text, title, style});
}

QStringList RecordingProgramStarter::standIns(const QString& program) const
{
    // Only the name asked for is put in upper case, so an entry stored under "Calc.exe" would not
    // be found.
    return standInsByName.value(program.toUpper());
}

bool RecordingProgramStarter::start(const QString& program, int windowStyle)
{
    started.push_back({program, windowStyle});
    // An empty name fails even while succeeds is true.
    return succeeds && !program.isEmpty();
}

bool FakeFileSystem::setCurrentFolder(const QString& folder)
{
    folderChanges << folder;
    current_ = folder;
    return true;
}

bool FakeFileSystem::setCurrentDrive(const QString& folder)
{
    driveChanges << folder;
    return true;
}

QString FakeFileSystem::lookUp(const QString& path) const
{
    if (!existingFiles.contains(path))
        return {};
    // The later of the two separators counts: "/opt/x.htm" has it at 4 and gives "x.htm". With
    // neither, cut is -1 and the whole path is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool RecordingHelpViewer::open(const QString& path)
{
    opened << path;
    return succeeds;
}

std::optional<RegistryValue> MemoryRegistry::read(Root root, const std::string& key, const std::string& name)
{
    keysRequested.push_back(key);
    // Root, key and name must match exactly, letter case included, unlike in LinuxRegistry.
    const auto found = keys_.find({root, key});
    if (found == keys_.end())
        return std::nullopt;
    const auto value = found->second.find(name);
    if (value == found->second.end())
        return std::nullopt;
    return value->second;
}

void MemoryRegistry::setValue(Root root, const std::string& key, const std::string& name, Value value)
{
    keys_[{root, key}][name] = std::move(value);
}

void MemoryRegistry::setText(Root root, const std::string& key, const std::string& name,
                             const std::string& text, bool withFinalNul)
{
    Value value;
    value.type = TextType;
    value.data.assign(text.begin(), text.end());
    if (withFinalNul)
        value.data.push_back(0);
    setValue(root, key, name, std::move(value));
}

float ScriptedRandom::next()
{
    if (values.empty())
        return 0.0f;
    const float value = values.front();
    values.pop_front();
    return value;
}

} // namespace platform::testing
