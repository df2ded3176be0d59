#pragma once
// One picture of a show: a shell item, or a file deeper than the shell's paths go, which the
// shell does not list, known by its path and name alone.
#include <memory>
#include "CString.h"

class CEasyPidl;

class CSlidePicture
{
public:
    // Takes the item, which it owns from then on.
    explicit CSlidePicture(CEasyPidl* item);
    CSlidePicture(const CString& path, const CString& name);
    ~CSlidePicture();
    CSlidePicture(const CSlidePicture&) = delete;
    CSlidePicture& operator=(const CSlidePicture&) = delete;

    CString GetPath() const;
    CString GetDisplayName() const;

private:
    std::unique_ptr<CEasyPidl> m_item;
    CString m_path;
    CString m_name;
};
