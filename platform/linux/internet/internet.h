#pragma once

// HTTP and HTTPS over libcurl. Certificates are verified against the system's authorities, or those in the
// file that SSL_CERT_FILE names; proxies come from the usual environment variables. Nothing is cached, and
// redirects are left to the caller, who must say so with INTERNET_FLAG_NO_AUTO_REDIRECT.

#include "platform/linux/result_codes.h"
#include "platform/linux/types.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

inline constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;

inline constexpr DWORD INTERNET_FLAG_TRANSFER_BINARY = 0x00000002;
inline constexpr DWORD INTERNET_FLAG_PRAGMA_NOCACHE = 0x00000100;
inline constexpr DWORD INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
inline constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;

inline constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
inline constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
inline constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
inline constexpr DWORD INTERNET_OPTION_DATA_SEND_TIMEOUT = 7;
inline constexpr DWORD INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8;

inline constexpr DWORD INTERNET_CONNECTION_MODEM = 1;
inline constexpr DWORD INTERNET_CONNECTION_LAN = 2;
inline constexpr DWORD INTERNET_AUTODIAL_FORCE_ONLINE = 1;

inline constexpr DWORD HTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
inline constexpr DWORD HTTP_QUERY_EXPIRES = 10;
inline constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
inline constexpr DWORD HTTP_QUERY_RAW_HEADERS = 21;
inline constexpr DWORD HTTP_QUERY_LOCATION = 33;
inline constexpr DWORD HTTP_QUERY_RETRY_AFTER = 36;
inline constexpr DWORD HTTP_QUERY_REQUEST_METHOD = 45;
inline constexpr DWORD HTTP_QUERY_AGE = 48;
inline constexpr DWORD HTTP_QUERY_TRANSFER_ENCODING = 63;
inline constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
inline constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
inline constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
inline constexpr DWORD ERROR_HTTP_INVALID_HEADER = 12153;

extern "C" {

/// Online means that some network interface other than loopback is up. There is never a modem to dial.
TERVANE_API BOOL InternetGetConnectedState(DWORD* kind, DWORD reserved);
TERVANE_API BOOL InternetAutodial(DWORD flags, HWND parent);

/// The process-wide time-outs, so `handle` must be null. A time-out of 0 or 0xFFFFFFFF never expires.
TERVANE_API BOOL InternetSetOptionA(HINTERNET handle, DWORD option, void* value, DWORD size);
TERVANE_API BOOL InternetQueryOptionA(HINTERNET handle, DWORD option, void* value, DWORD* size);

/// The requests of one session share their cookies.
TERVANE_API HINTERNET InternetOpenW(const WCHAR* agent, DWORD accessType, const WCHAR* proxy,
                                    const WCHAR* proxyBypass, DWORD flags);
/// The credentials are sent only after the server has asked for them.
TERVANE_API HINTERNET InternetConnectA(HINTERNET session, const char* host, INTERNET_PORT port,
                                       const char* user, const char* password, DWORD service, DWORD flags,
                                       DWORD_PTR context);
TERVANE_API HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* object,
                                       const char* version, const char* referrer, const char** acceptTypes,
                                       DWORD flags, DWORD_PTR context);
/// Both return once the headers of the reply have come. A `headersLength` of -1 means terminated text.
TERVANE_API BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength, void* body,
                                  DWORD bodySize);
TERVANE_API HINTERNET InternetOpenUrlA(HINTERNET session, const char* url, const char* headers,
                                       DWORD headersLength, DWORD flags, DWORD_PTR context);
TERVANE_API BOOL InternetCloseHandle(HINTERNET handle);

/// Fills the buffer unless the body ends first; fails once the bytes before a broken connection are read.
TERVANE_API BOOL InternetReadFile(HINTERNET request, void* buffer, DWORD size, DWORD* count);
/// Gives the first header of a name. `size` becomes the length of the text, or the room needed for it.
TERVANE_API BOOL HttpQueryInfoA(HINTERNET request, DWORD level, void* buffer, DWORD* size, DWORD* index);

/// Trims the text and resolves backslashes and dot segments in the path; text that is no URL is kept.
TERVANE_API HRESULT UrlCanonicalizeW(const WCHAR* url, WCHAR* buffer, DWORD* size, DWORD flags);
TERVANE_API HRESULT UrlCombineW(const WCHAR* base, const WCHAR* relative, WCHAR* buffer, DWORD* size,
                                DWORD flags);
}
