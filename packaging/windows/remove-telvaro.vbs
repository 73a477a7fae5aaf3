' Removes every installed version of Telvaro, silently, without the .msi file:
' the products of the installer's upgrade code, which never changes, each
' removed with msiexec /x by its own product code.
'   cscript //nologo remove-telvaro.vbs
Set installer = CreateObject("WindowsInstaller.Installer")
Set shell = CreateObject("WScript.Shell")
For Each product In installer.RelatedProducts("{D6B93D27-6925-4F7F-85D5-7EBD0EBF3E67}")
  shell.Run "msiexec /x " & product & " /qn /norestart", 0, True
Next
