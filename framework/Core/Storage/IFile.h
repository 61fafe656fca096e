#pragma once
// A storage file format: saves a value of any storable type T under a key, loads it back, deletes
// it, and queries it. The operations are templates on T, so the interface is a concept that
// FileSystem (".dat"), JsonSystem (".json") and XMLSystem (".xml") meet:
//
//   format.Save(fileName, data, isEncrypt);             // no result; failures are logged
//   T value = format.template Load<T>(fileName, isDecrypt);
//   format.Delete(fileName);
//   T value = format.template Query<T>(fileName, condition);

#include <cstdint>
#include <string>

namespace Zarvo {

template <typename F>
concept IFile = requires(F& format, const std::string& fileName, const int32_t& data, bool flag)
{
    format.Save(fileName, data, flag);
    {
        format.template Load<int32_t>(fileName, flag)
        } -> std::same_as<int32_t>;
    format.Delete(fileName);
    {
        format.template Query<int32_t>(fileName, flag)
        } -> std::same_as<int32_t>;
};

} // namespace Zarvo
