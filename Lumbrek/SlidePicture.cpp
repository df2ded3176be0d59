#include "SlidePicture.h"
#include "EasyPidl.h"

CSlidePicture::CSlidePicture(CEasyPidl* item) : m_item(item) {}

CSlidePicture::CSlidePicture(const CString& path, const CString& name) : m_path(path), m_name(name) {}

CSlidePicture::~CSlidePicture() = default;

// An item's path is asked of the shell when the picture is shown: a large tree is collected
// without it.
CString CSlidePicture::GetPath() const { return m_item ? m_item->GetPath() : m_path; }

CString CSlidePicture::GetDisplayName() const { return m_item ? m_item->GetDisplayName() : m_name; }
