#include "platform/testing/fake_platform.h"

#include <algorithm>
#include <cstring>

namespace platform::testing {

void RecordingMessageBoxes::show(QWidget*, const QString& text, const QString& title, int style)
{
    shown.push_back({text, title, style});
}

bool RecordingProgramStarter::start(const QString& program, int windowStyle)
{
    started.push_back({program, windowStyle});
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
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool RecordingHelpViewer::open(const QString& path)
{
    opened << path;
    return succeeds;
}

long MemoryRegistry::openKey(Key root, const std::string& subKey, std::uint32_t access, Key* opened)
{
    accessRequested.push_back(access);
    keysRequested.push_back(subKey);
    const auto found = keys_.find({root, subKey});
    if (found == keys_.end()) {
        if (opened)
            *opened = 0;
        return FileNotFound;
    }
    const Key handle = nextHandle_++;
    open_[handle] = found->first;
    if (opened)
        *opened = handle;
    return Success;
}

long MemoryRegistry::queryValue(Key key, const std::string& valueName, std::uint32_t* type,
                                unsigned char* data, std::uint32_t* size)
{
    const auto handle = open_.find(key);
    if (handle == open_.end())
        return FileNotFound;
    const auto& values = keys_[handle->second];
    const auto value = values.find(valueName);
    if (value == values.end())
        return FileNotFound;
    const auto bytes = static_cast<std::uint32_t>(value->second.data.size());
    if (type)
        *type = value->second.type;
    if (!size)
        return Success;
    if (data && bytes > *size) {
        *size = bytes;
        return MoreData;
    }
    if (data && bytes > 0)
        std::memcpy(data, value->second.data.data(), bytes);
    *size = bytes;
    return Success;
}

long MemoryRegistry::closeKey(Key key)
{
    return open_.erase(key) ? Success : FileNotFound;
}

void MemoryRegistry::setValue(Key root, const std::string& subKey, const std::string& name, Value value)
{
    keys_[{root, subKey}][name] = std::move(value);
}

void MemoryRegistry::setText(Key root, const std::string& subKey, const std::string& name,
                             const std::string& text, bool withFinalNul)
{
    Value value;
    value.type = TextType;
    value.data.assign(text.begin(), text.end());
    if (withFinalNul)
        value.data.push_back(0);
    setValue(root, subKey, name, std::move(value));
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
