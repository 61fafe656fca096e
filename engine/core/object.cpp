/*
 * Gives every object its id and weak handle, and turns C++ type names into display text. Each
 * constructor makes a fresh handle pointing back at the new object. ReleaseHandle clears that
 * pointer, and the handle itself lives on for as long as a Ref shares it.
 */
#include "engine/core/object.h"

#include "engine/core/runtime.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {

// Objects made while no Runtime is current all get id 0.
int32_t NextInstanceId()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->NextInstanceId() : 0;
}

} // namespace

CopyContext* detail::ActiveCopyContext()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->copyContext() : nullptr;
}

Object::Object()
    : instanceId_(NextInstanceId())
    , handle_(std::make_shared<ObjectHandle>(ObjectHandle{this}))
{
}

Object::Object(std::string name)
    : name_(std::move(name))
    , instanceId_(NextInstanceId())
    , handle_(std::make_shared<ObjectHandle>(ObjectHandle{this}))
{
}

Object::Object(const Object& other)
    : name_(other.name_)
    , instanceId_(NextInstanceId())
    , handle_(std::make_shared<ObjectHandle>(ObjectHandle{this}))
{
}

Object::~Object()
{
    ReleaseHandle();
}

// May run before the destructor, which calls it again; the second call changes nothing.
void Object::ReleaseHandle()
{
    if (handle_) {
        handle_->object = nullptr;
    }
}

std::string DisplayTypeName(const char* mangledName)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && text ? text.get() : mangledName;
    // Types private to one file read as their plain name.
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) {
        name.erase(at, anonymous.size());
    }
    // Must come after the anonymous part is erased and before "::" turns into ".":
    // "engine::(anonymous namespace)::Foo" becomes "engine::Foo", then "Foo".
    constexpr std::string_view enginePrefix = "engine::";
    if (name.starts_with(enginePrefix)) {
        name.erase(0, enginePrefix.size());
    }
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string Object::TypeName() const
{
    // Names the dynamic type, except during construction or destruction, when it is the class
    // whose constructor or destructor is running.
    return DisplayTypeName(typeid(*this).name());
}

std::string Object::ToString() const
{
    return name() + " (" + TypeName() + ")";
}

} // namespace engine
