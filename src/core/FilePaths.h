#pragma once
#include <string>

// True for an existing regular file, or a link to one. A folder and the empty text give false;
// a relative path is taken from the current folder.
bool fileExists(const std::string& path);

// The folder and the name joined by one "/"; a folder that already ends in "/" gets no second.
std::string buildPath(const std::string& folder, const std::string& name);

// The part after the last "/"; the whole text when there is none; empty when "/" is last.
std::string fileNameOf(const std::string& path);
