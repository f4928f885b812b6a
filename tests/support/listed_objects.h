// The objects that a Drimmon listing announces: one "Created Object N (IID = {...})" line per
// creation record, N the id that the listing gives the object.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <windows.h>

// Id -> interface identifier as the listing prints it ("{1DD9E8DA-1C77-4D40-B0CF-98FEFDFF9512}").
std::map<uint32_t, std::string> ListedObjects(const std::string& listing);
// An interface identifier in the listing's form.
std::string ListedIid(const GUID& iid);
