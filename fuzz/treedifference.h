#pragma once

#include <string>

#include <tinyxml.h>

// The first way two trees differ, walking both in document order: node
// types, values, CDATA flags, attributes, declarations and the shape of the
// tree. Empty when they are the same node for node.
std::string TreeDifference(const TiXmlDocument& expected, const TiXmlDocument& actual);
