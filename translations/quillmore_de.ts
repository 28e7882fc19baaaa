<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddSourceBatch</name>
    <message>
        <source>[%1/%2] Adding file %3...</source>
        <translation>[%1/%2] Datei %3 wird hinzugefügt...</translation>
    </message>
    <message>
        <source>&lt;more files&gt;...
</source>
        <translation>&lt;weitere Dateien&gt;...
</translation>
    </message>
    <message>
        <source>
Names with bytes shown as \xHH are not valid UTF-8 and cannot be opened: please rename those files.
</source>
        <translation>
Namen mit als \xHH gezeigten Bytes sind kein gültiges UTF-8 und können nicht geöffnet werden: Bitte benennen Sie diese Dateien um.
</translation>
    </message>
    <message>
        <source>
Some files of the program are missing or corrupted. Please reinstall the program.</source>
        <translation>
Einige Dateien des Programms fehlen oder sind beschädigt. Bitte installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>
IMPORTANT: please DO NOT add CDA file from hard drive, but from CD drive directly.</source>
        <translation>
WICHTIG: Bitte fügen Sie CDA-Dateien NICHT von der Festplatte hinzu, sondern direkt vom CD-Laufwerk.</translation>
    </message>
    <message>
        <source>%1 is listed once: same file as %2
</source>
        <translation>%1 steht nur einmal in der Liste: dieselbe Datei wie %2
</translation>
    </message>
    <message>
        <source>1 file that is not video or audio was left out.</source>
        <translation>1 Datei, die weder Video noch Audio ist, wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 files that are not video or audio were left out.</source>
        <translation>%1 Dateien, die weder Video noch Audio sind, wurden ausgelassen.</translation>
    </message>
    <message>
        <source>%1 could not be loaded: %2.
</source>
        <translation>%1 konnte nicht geladen werden: %2.
</translation>
    </message>
</context>
<context>
    <name>AudioParametersPanel</name>
    <message>
        <source>&amp;Enable Audio</source>
        <translation>Au&amp;dio einschalten</translation>
    </message>
    <message>
        <source>Audio Co&amp;dec: </source>
        <translation>Audioco&amp;dec: </translation>
    </message>
    <message>
        <source>Bi&amp;t Rate:</source>
        <translation>Bi&amp;trate:</translation>
    </message>
    <message>
        <source>Sample &amp;Rate:</source>
        <translation>&amp;Abtastrate:</translation>
    </message>
    <message>
        <source>C&amp;hannels:</source>
        <translation>&amp;Kanäle:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Lautstärke:</translation>
    </message>
    <message>
        <source>Co&amp;mpression:</source>
        <translation>Ko&amp;mpression:</translation>
    </message>
    <message>
        <source> (fast encoding, big size)</source>
        <translation> (schnell, große Datei)</translation>
    </message>
    <message>
        <source> (slow encoding, small size)</source>
        <translation> (langsam, kleine Datei)</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source> (low quality)</source>
        <translation> (niedrige Qualität)</translation>
    </message>
    <message>
        <source> (high quality)</source>
        <translation> (hohe Qualität)</translation>
    </message>
</context>
<context>
    <name>BatchJobs</name>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>BatchNotifier</name>
    <message>
        <source>1 conversion done</source>
        <translation>1 Umwandlung fertig</translation>
    </message>
    <message>
        <source>%1 conversions done</source>
        <translation>%1 Umwandlungen fertig</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 abgebrochen</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 übersprungen</translation>
    </message>
    <message>
        <source>Conversion cancelled</source>
        <translation>Umwandlung abgebrochen</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Umwandlung beendet</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
</context>
<context>
    <name>BatchPlanner</name>
    <message>
        <source>You should select a file at least.</source>
        <translation>Bitte wählen Sie mindestens eine Datei aus.</translation>
    </message>
    <message>
        <source>There aren&apos;t files in list.</source>
        <translation>Die Liste enthält keine Dateien.</translation>
    </message>
    <message>
        <source>Customized Output Format is not supported for &quot;Convert to One&quot;.</source>
        <translation>Benutzerdefinierte Ausgabeformate werden von „Zu einer Datei“ nicht unterstützt.</translation>
    </message>
    <message>
        <source>Image Sequence Format is not supported for &quot;Convert to One&quot;.

</source>
        <translation>Bildfolgen-Formate werden von „Zu einer Datei“ nicht unterstützt.

</translation>
    </message>
    <message>
        <source>OGG/OGM/OGV (optimized) is not supported for &quot;Convert to One&quot;.

You may convert all files to another format, and then convert the outputted file to the OGG/OGM/OGV (optimized).</source>
        <translation>OGG/OGM/OGV (optimiert) wird von „Zu einer Datei“ nicht unterstützt.

Sie können alle Dateien in ein anderes Format umwandeln und die entstandene Datei dann in OGG/OGM/OGV (optimiert) umwandeln.</translation>
    </message>
    <message>
        <source>There&apos;re not any output formats associated with custom format &quot;%1&quot;. Please choose one or more output formats for the format before converting.</source>
        <translation>Dem benutzerdefinierten Format „%1“ ist kein Ausgabeformat zugeordnet. Bitte wählen Sie vor dem Umwandeln ein oder mehrere Ausgabeformate dafür.</translation>
    </message>
    <message>
        <source>A contact sheet is made of each source on its own: it is not supported for &quot;Convert to One&quot;.</source>
        <translation>Ein Kontaktabzug entsteht aus jeder Quelle für sich: „Zu einer Datei“ wird dafür nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>BatchShard</name>
    <message>
        <source>--shard takes K/N with 1 &lt;= K &lt;= N, not &quot;%1&quot;</source>
        <translation>--shard nimmt K/N mit 1 &lt;= K &lt;= N, nicht „%1“</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Check Updates</source>
        <translation>Nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>Tell a Friend</source>
        <translation>Weiterempfehlen</translation>
    </message>
    <message>
        <source>Pictures from every frame, and 80 formats, through FFmpeg.</source>
        <translation>Bilder aus jedem Einzelbild und 80 Formate, mit FFmpeg.</translation>
    </message>
    <message>
        <source>Visit %1 Homepage</source>
        <translation>Website von %1 besuchen</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Rückmeldung und Hilfe</translation>
    </message>
    <message>
        <source>%1 v%2 build %3</source>
        <translation>%1 v%2 Build %3</translation>
    </message>
</context>
<context>
    <name>CBusyDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCustomFormatDlg</name>
    <message>
        <source>Customize Output Formats</source>
        <translation>Ausgabeformate anpassen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Custom Formats List:</source>
        <translation>Liste der eigenen &amp;Formate:</translation>
    </message>
    <message>
        <source>&amp;Available Formats:</source>
        <translation>&amp;Verfügbare Formate:</translation>
    </message>
    <message>
        <source>&amp;Output Formats:</source>
        <translation>&amp;Ausgabeformate:</translation>
    </message>
    <message>
        <source>Input a Name</source>
        <translation>Namen eingeben</translation>
    </message>
    <message>
        <source>Edit Name</source>
        <translation>Namen bearbeiten</translation>
    </message>
    <message>
        <source>Please choose one output format at least for &quot;%1&quot;.</source>
        <translation>Bitte wählen Sie mindestens ein Ausgabeformat für „%1“.</translation>
    </message>
</context>
<context>
    <name>CInputNameDlg</name>
    <message>
        <source>Please input a %1.</source>
        <translation>Bitte geben Sie einen %1 ein.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Namen</translation>
    </message>
</context>
<context>
    <name>CLinkLabel</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Dem Betriebssystem fehlen
Speicher oder Ressourcen.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Die angegebene Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Der angegebene Pfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Das Betriebssystem hat den Zugriff
auf die angegebene Datei verweigert.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Für den Vorgang war nicht genug Speicher vorhanden.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Die Programmdatei ist ungültig
(falsches Format oder fehlerhaftes Abbild).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Eine Zugriffsverletzung ist aufgetreten. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>Die Dateizuordnung ist
unvollständig oder ungültig.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil die Anfrage zu lange dauerte.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Die DDE-Transaktion ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, weil andere DDE-Transaktionen
bearbeitet wurden.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Der angegebenen Dateiendung ist
kein Programm zugeordnet.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>Die angegebene Programmbibliothek wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Unbekannter Fehler (%1) ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Der Link kann nicht geöffnet werden:

</translation>
    </message>
</context>
<context>
    <name>CLogDlg</name>
    <message>
        <source>Log of %1</source>
        <translation>Protokoll von %1</translation>
    </message>
    <message>
        <source>(It wrote nothing.)</source>
        <translation>(Es wurde nichts ausgegeben.)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>&amp;Add Files</source>
        <translation>Dateien &amp;laden</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>&amp;Ordner laden</translation>
    </message>
    <message>
        <source>Add files from a folder</source>
        <translation>Dateien aus einem Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;DVD</source>
        <translation>&amp;DVD laden</translation>
    </message>
    <message>
        <source>Add DVD video from a drive or folder</source>
        <translation>DVD-Video von einem Laufwerk oder Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove All</source>
        <translation>Alle &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove all files in list</source>
        <translation>Alle Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Umwandeln</translation>
    </message>
    <message>
        <source>Convert all files</source>
        <translation>Alle Dateien umwandeln</translation>
    </message>
    <message>
        <source>Con&amp;vert to One</source>
        <translation>&amp;Zu einer Datei</translation>
    </message>
    <message>
        <source>Convert all files and combine to one file</source>
        <translation>Alle Dateien umwandeln und zu einer Datei verbinden</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>O&amp;ptionen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Visit %1 Homepage</source>
        <translation>Website von %1 besuchen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Add Files...</source>
        <translation>Dateien &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>R&amp;emove All</source>
        <translation>Alle &amp;entfernen</translation>
    </message>
    <message>
        <source>Conver&amp;t Selected</source>
        <translation>Auswahl &amp;umwandeln</translation>
    </message>
    <message>
        <source>&amp;Convert All</source>
        <translation>&amp;Alle umwandeln</translation>
    </message>
    <message>
        <source>Con&amp;vert Selected to One</source>
        <translation>Auswahl in &amp;eine umwandeln</translation>
    </message>
    <message>
        <source>Convert All to &amp;One</source>
        <translation>Alle in ei&amp;ne umwandeln</translation>
    </message>
    <message>
        <source>&amp;Play Source</source>
        <translation>Quelle &amp;abspielen</translation>
    </message>
    <message>
        <source>P&amp;lay Destination</source>
        <translation>Ziel a&amp;bspielen</translation>
    </message>
    <message>
        <source>&amp;Browse Source Folder</source>
        <translation>&amp;Quellordner öffnen</translation>
    </message>
    <message>
        <source>Bro&amp;wse Destination Folder</source>
        <translation>Ziel&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>Calculate Selected Len&amp;gth</source>
        <translation>Länge der Auswahl &amp;berechnen</translation>
    </message>
    <message>
        <source>Calculate All Lengt&amp;h</source>
        <translation>Gesamt&amp;länge berechnen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Move Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;Tell A Friend</source>
        <translation>&amp;Weiterempfehlen</translation>
    </message>
    <message>
        <source>&amp;Feedback and Support</source>
        <translation>&amp;Rückmeldung und Hilfe</translation>
    </message>
    <message>
        <source>Home&amp;page</source>
        <translation>&amp;Website</translation>
    </message>
    <message>
        <source>&amp;Check for Updates</source>
        <translation>Nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>Add files or folders, or drop them here</source>
        <translation>Dateien oder Ordner hinzufügen oder hierher ziehen</translation>
    </message>
    <message>
        <source>Audio &amp;Streams</source>
        <translation>Audio&amp;spuren</translation>
    </message>
    <message>
        <source>The total length of selected files is %1.</source>
        <translation>Die Gesamtlänge der ausgewählten Dateien beträgt %1.</translation>
    </message>
    <message>
        <source>The total length of all files is %1.</source>
        <translation>Die Gesamtlänge aller Dateien beträgt %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Show &amp;Log</source>
        <translation>&amp;Protokoll anzeigen</translation>
    </message>
    <message>
        <source>an e-mail program</source>
        <translation>ein E-Mail-Programm</translation>
    </message>
    <message>
        <source>a web browser</source>
        <translation>einen Webbrowser</translation>
    </message>
    <message>
        <source>a file manager</source>
        <translation>eine Dateiverwaltung</translation>
    </message>
    <message>
        <source>a player or viewer for such files</source>
        <translation>ein Wiedergabe- oder Anzeigeprogramm für solche Dateien</translation>
    </message>
    <message>
        <source>Nothing on this computer could open
%1

Install %2 and make it the default; Quillmore opens files and pages with xdg-open, from the package xdg-utils.</source>
        <translation>Nichts auf diesem Computer konnte
%1
öffnen.

Installieren Sie %2 als Standardanwendung; Quillmore öffnet Dateien und Seiten mit xdg-open aus dem Paket xdg-utils.</translation>
    </message>
    <message>
        <source>Export settings...</source>
        <translation>Einstellungen exportieren...</translation>
    </message>
    <message>
        <source>Import settings...</source>
        <translation>Einstellungen importieren...</translation>
    </message>
    <message>
        <source>Quillmore settings (*.conf)</source>
        <translation>Quillmore-Einstellungen (*.conf)</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>The settings could not be written to &quot;%1&quot;.</source>
        <translation>Die Einstellungen konnten nicht nach „%1“ geschrieben werden.</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a settings file of Quillmore.</source>
        <translation>„%1“ ist keine Einstellungsdatei von Quillmore.</translation>
    </message>
</context>
<context>
    <name>CodecTables</name>
    <message>
        <source>Alias/Wavefront PIX Image</source>
        <translation>Alias/Wavefront-PIX-Bild</translation>
    </message>
    <message>
        <source>BMP Image</source>
        <translation>BMP-Bild</translation>
    </message>
    <message>
        <source>CCITT A-Law (8-bit)</source>
        <translation>CCITT A-Law (8 Bit)</translation>
    </message>
    <message>
        <source>CCITT mu-Law (8-bit)</source>
        <translation>CCITT µ-Law (8 Bit)</translation>
    </message>
    <message>
        <source>IMA ADPCM (4-bit)</source>
        <translation>IMA ADPCM (4 Bit)</translation>
    </message>
    <message>
        <source>JPEG Image</source>
        <translation>JPEG-Bild</translation>
    </message>
    <message>
        <source>MPEG-4 Microsoft Variant Version 2</source>
        <translation>MPEG-4, Microsoft-Variante Version 2</translation>
    </message>
    <message>
        <source>MPEG-4 Microsoft Variant Version 3</source>
        <translation>MPEG-4, Microsoft-Variante Version 3</translation>
    </message>
    <message>
        <source>Microsoft ADPCM (4-bit)</source>
        <translation>Microsoft ADPCM (4 Bit)</translation>
    </message>
    <message>
        <source>PCM 16-bit</source>
        <translation>PCM 16 Bit</translation>
    </message>
    <message>
        <source>PCM 24-bit</source>
        <translation>PCM 24 Bit</translation>
    </message>
    <message>
        <source>PCM 32-bit</source>
        <translation>PCM 32 Bit</translation>
    </message>
    <message>
        <source>PCM 32-bit Float</source>
        <translation>PCM 32 Bit Gleitkomma</translation>
    </message>
    <message>
        <source>PCM 64-bit Float</source>
        <translation>PCM 64 Bit Gleitkomma</translation>
    </message>
    <message>
        <source>PCM 8-bit</source>
        <translation>PCM 8 Bit</translation>
    </message>
    <message>
        <source>PCX Image</source>
        <translation>PCX-Bild</translation>
    </message>
    <message>
        <source>PGM Image</source>
        <translation>PGM-Bild</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>PPM Image</source>
        <translation>PPM-Bild</translation>
    </message>
    <message>
        <source>Raw Video</source>
        <translation>Rohvideo</translation>
    </message>
    <message>
        <source>SGI Image</source>
        <translation>SGI-Bild</translation>
    </message>
    <message>
        <source>Sun Rasterfile Image</source>
        <translation>Sun-Rasterfile-Bild</translation>
    </message>
    <message>
        <source>TIFF Image</source>
        <translation>TIFF-Bild</translation>
    </message>
    <message>
        <source>Targa Image</source>
        <translation>Targa-Bild</translation>
    </message>
    <message>
        <source>WavPack Lossless</source>
        <translation>WavPack verlustfrei</translation>
    </message>
    <message>
        <source>WebP Image</source>
        <translation>WebP-Bild</translation>
    </message>
    <message>
        <source>XBM (X BitMap) Image</source>
        <translation>XBM-Bild (X BitMap)</translation>
    </message>
    <message>
        <source>Yamaha ADPCM (4-bit)</source>
        <translation>Yamaha ADPCM (4 Bit)</translation>
    </message>
</context>
<context>
    <name>COptOutputPage</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>O&amp;nly add the following file extensions for &quot;Add Folder&quot; and Drag/Drop</source>
        <translation>Bei „Ordner laden“ und Ziehen und Ablegen &amp;nur diese Dateiendungen hinzufügen</translation>
    </message>
    <message>
        <source>Note: use comma (,) to separate multiple extensions. For example: mp4,mp3,avi,ogg,mov,wmv</source>
        <translation>Hinweis: Mehrere Endungen durch Kommas (,) trennen. Zum Beispiel: mp4,mp3,avi,ogg,mov,wmv</translation>
    </message>
    <message>
        <source>Keep &amp;date/time created of original</source>
        <translation>&amp;Erstellungsdatum des Originals beibehalten</translation>
    </message>
    <message>
        <source>Keep date/time &amp;modified of original</source>
        <translation>Ä&amp;nderungsdatum des Originals beibehalten</translation>
    </message>
    <message>
        <source>Fi&amp;x out of sync of audio (please do not check this option unless the output audio is out of sync)</source>
        <translation>Versatz des &amp;Tons beheben (bitte nur einschalten, wenn der Ton der Ausgabe versetzt ist)</translation>
    </message>
    <message>
        <source>Normalize file before converting &amp;to one </source>
        <translation>Dateien vor dem Umwandeln in &amp;eine angleichen </translation>
    </message>
    <message>
        <source>Kee&amp;p ID3 tag</source>
        <translation>ID3-Tag &amp;behalten</translation>
    </message>
    <message>
        <source>Keeps the source&apos;s tags in what is converted. Pictures (JPG, PNG, WebP and TIFF sequences and contact sheets) carry when each frame was taken, where and with which camera, as far as the source tells, and the source&apos;s name with the frame&apos;s time in it.</source>
        <translation>Behält die Tags der Quelle in dem, was umgewandelt wird. Bilder (JPG-, PNG-, WebP- und TIFF-Bildfolgen und Kontaktbögen) tragen, wann jedes Einzelbild aufgenommen wurde, wo und mit welcher Kamera, soweit die Quelle es sagt, und den Namen der Quelle mit der Zeit des Einzelbilds darin.</translation>
    </message>
    <message>
        <source>&amp;If there are more than one audio stream in source file, converts no.</source>
        <translation>Hat die Quelldatei mehr als eine Audiospur, &amp;Spur Nr.</translation>
    </message>
    <message>
        <source>audio stream</source>
        <translation>umwandeln</translation>
    </message>
    <message>
        <source>Convert &amp;from</source>
        <translation>Umwandeln &amp;ab</translation>
    </message>
    <message>
        <source>Only &amp;convert</source>
        <translation>Nur &amp;umwandeln</translation>
    </message>
    <message>
        <source>I&amp;gnore the last</source>
        <translation>Die letzten &amp;weglassen</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>Millisekunden</translation>
    </message>
    <message>
        <source>Same as source file</source>
        <translation>Wie die Quelldatei</translation>
    </message>
    <message>
        <source>Specific folder</source>
        <translation>Bestimmter Ordner</translation>
    </message>
    <message>
        <source>&amp;Output folder:</source>
        <translation>&amp;Ausgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Specific folder:</source>
        <translation>Be&amp;stimmter Ordner:</translation>
    </message>
    <message>
        <source>Bro&amp;wse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>C&amp;reate an output folder for each source file</source>
        <translation>Für jede Quelldatei einen Ausgabeordner &amp;anlegen</translation>
    </message>
    <message>
        <source>&amp;Keep original directory tree</source>
        <translation>Ordner&amp;struktur des Originals beibehalten</translation>
    </message>
    <message>
        <source>For example: source file is &quot;/home/anna/Videos/Friends/Happy.mp4&quot; and output folder is &quot;/media/backup/Output&quot;. If the option is checked, the output folder will be &quot;/media/backup/Output/home/anna/Videos/Friends/&quot;.</source>
        <translation>Beispiel: Die Quelldatei ist „/home/anna/Videos/Friends/Happy.mp4“ und der Ausgabeordner „/media/backup/Output“. Ist die Option eingeschaltet, wird der Ausgabeordner „/media/backup/Output/home/anna/Videos/Friends/“.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Skip (not convert)</source>
        <translation>Überspringen (nicht umwandeln)</translation>
    </message>
    <message>
        <source>If target file &amp;exists </source>
        <translation>Wenn die Zieldatei &amp;existiert </translation>
    </message>
    <message>
        <source>&amp;Browse output folder when conversion completes</source>
        <translation>Ausgabeordner nach der Umwandlung ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Please check the option if files were encoded with different parameters such as file format, video codec, video size, video frame rate, video bit rate, audio codec, audio sample rate, audio bit rate, audio channels.

You can check-off the option if files were encoded in exactly the same parameters or recorded by same device for example DC, DV, cell phone, voice recorder, etc. This will make &quot;Convert to One&quot; faster.</source>
        <translation>Bitte schalten Sie die Option ein, wenn die Dateien mit unterschiedlichen Parametern kodiert wurden, etwa Dateiformat, Videocodec, Videogröße, Bildrate, Videobitrate, Audiocodec, Abtastrate, Audiobitrate oder Audiokanäle.

Sie können die Option ausschalten, wenn die Dateien mit genau denselben Parametern kodiert oder mit demselben Gerät aufgenommen wurden, zum Beispiel Digitalkamera, DV-Kamera, Mobiltelefon oder Diktiergerät. Dann ist „Zu einer Datei“ schneller.</translation>
    </message>
    <message>
        <source>Please choose an output folder:</source>
        <translation>Bitte wählen Sie einen Ausgabeordner:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is not available yet.

Note: the program will create the folder automatically when converting files.</source>
        <translation>Den Ordner „%1“ gibt es noch nicht.

Hinweis: Das Programm legt den Ordner beim Umwandeln automatisch an.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte geben Sie eine positive ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please choose an output folder.</source>
        <translation>Bitte wählen Sie einen Ausgabeordner.</translation>
    </message>
    <message>
        <source>Please enter file extensions you need to filter.</source>
        <translation>Bitte geben Sie die Dateiendungen ein, nach denen gefiltert werden soll.</translation>
    </message>
    <message>
        <source>Conversion length must be greater than 0 millisecond.</source>
        <translation>Die umzuwandelnde Länge muss größer als 0 Millisekunden sein.</translation>
    </message>
    <message>
        <source>Rename automatically (clip_1.mp4, pictures clip_1_001.jpg)</source>
        <translation>Automatisch umbenennen (clip_1.mp4, Bilder clip_1_001.jpg)</translation>
    </message>
    <message>
        <source>If the o&amp;utput folder cannot be written, use the Documents folder in your home folder</source>
        <translation>Ist der A&amp;usgabeordner nicht beschreibbar, den Ordner „Dokumente“ im persönlichen Ordner nehmen</translation>
    </message>
</context>
<context>
    <name>COptSheet</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Video &amp;&amp; Audio</source>
        <translation>Video &amp;&amp; Audio</translation>
    </message>
</context>
<context>
    <name>COptVideoPage</name>
    <message>
        <source>&amp;Output Format:</source>
        <translation>&amp;Ausgabeformat:</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>CPreviewStrip</name>
    <message>
        <source>Finding the pictures...</source>
        <translation>Bilder werden gesucht...</translation>
    </message>
    <message>
        <source>The choice keeps no frame of this source.</source>
        <translation>Die Auswahl behält kein Einzelbild dieser Quelle.</translation>
    </message>
    <message>
        <source>No preview: %1</source>
        <translation>Keine Vorschau: %1</translation>
    </message>
</context>
<context>
    <name>CProgressDlg</name>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Above Normal</source>
        <translation>Höher als normal</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Below Normal</source>
        <translation>Niedriger als normal</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>&amp;Output Folder:</source>
        <translation>&amp;Ausgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after converting</source>
        <translation>Computer nach dem Umwandeln &amp;herunterfahren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Threads:</source>
        <translation>&amp;Parallele Abläufe:</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorität:</translation>
    </message>
    <message>
        <source>Same as source file</source>
        <translation>Wie die Quelldatei</translation>
    </message>
</context>
<context>
    <name>CShutdownDlg</name>
    <message>
        <source>%1 is going to shut down the computer in %2 seconds...</source>
        <translation>%1 fährt den Computer in %2 Sekunden herunter...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 seconds remaining</source>
        <translation>Noch %1 Sekunden</translation>
    </message>
</context>
<context>
    <name>ChildProcess</name>
    <message>
        <source>No program to start</source>
        <translation>Kein Programm zum Starten</translation>
    </message>
    <message>
        <source>Cannot create the output pipe: %1</source>
        <translation>Die Ausgabe-Pipe kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Cannot start &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Cannot watch &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht überwacht werden: %2</translation>
    </message>
</context>
<context>
    <name>CodecRows</name>
    <message>
        <source>CBR (Constant Bit Rate)</source>
        <translation>CBR (konstante Bitrate)</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate)</source>
        <translation>VBR (variable Bitrate)</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source> (low quality, small size)</source>
        <translation> (niedrige Qualität, kleine Datei)</translation>
    </message>
    <message>
        <source> (high quality, big size)</source>
        <translation> (hohe Qualität, große Datei)</translation>
    </message>
</context>
<context>
    <name>ColumnTexts</name>
    <message>
        <source>Variable frame rate: %L1 pictures, one per frame</source>
        <translation>Variable Bildrate: %L1 Bilder, eines je Einzelbild</translation>
    </message>
    <message>
        <source>Variable frame rate: about %L1 pictures, one per frame</source>
        <translation>Variable Bildrate: etwa %L1 Bilder, eines je Einzelbild</translation>
    </message>
    <message>
        <source>%L1 pictures at the original frame rate</source>
        <translation>%L1 Bilder bei der ursprünglichen Bildrate</translation>
    </message>
    <message>
        <source>About %L1 pictures at the original frame rate</source>
        <translation>Etwa %L1 Bilder bei der ursprünglichen Bildrate</translation>
    </message>
</context>
<context>
    <name>ContactSheetPanel</name>
    <message>
        <source>Contact sheet</source>
        <translation>Kontaktabzug</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Colu&amp;mns:</source>
        <translation>Spal&amp;ten:</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>Zei&amp;len:</translation>
    </message>
    <message>
        <source>Sheet wi&amp;dth:</source>
        <translation>Gesa&amp;mtbreite:</translation>
    </message>
    <message>
        <source>Each source gives one picture of %1 frames spread over it, each %2 pixels wide.</source>
        <translation>Jede Quelle ergibt ein Bild aus %1 über sie verteilten Einzelbildern, jedes %2 Pixel breit.</translation>
    </message>
    <message>
        <source>Each source gives one picture of %1 frames spread over it, each %2 pixels wide for 16:9 frames, narrower for taller ones.</source>
        <translation>Jede Quelle ergibt ein Bild aus %1 über sie verteilten Einzelbildern, jedes %2 Pixel breit bei 16:9-Bildern, schmaler bei höheren.</translation>
    </message>
</context>
<context>
    <name>ConversionController</name>
    <message>
        <source>Converting %1 file(s) to %2...</source>
        <translation>%1 Datei(en) werden in %2 umgewandelt...</translation>
    </message>
    <message>
        <source>Initialize...</source>
        <translation>Vorbereitung...</translation>
    </message>
    <message>
        <source>Combining files...  %1</source>
        <translation>Dateien werden verbunden...  %1</translation>
    </message>
    <message>
        <source>the Theora tool</source>
        <translation>das Theora-Werkzeug</translation>
    </message>
    <message>
        <source>the engine</source>
        <translation>die Engine</translation>
    </message>
    <message>
        <source>Combining files...</source>
        <translation>Dateien werden verbunden...</translation>
    </message>
    <message>
        <source>No video stream to convert</source>
        <translation>Keine Videospur zum Umwandeln</translation>
    </message>
</context>
<context>
    <name>ConvertToOneFlow</name>
    <message>
        <source>Normalizing files...</source>
        <translation>Dateien werden angeglichen...</translation>
    </message>
    <message>
        <source>Combining files...</source>
        <translation>Dateien werden verbunden...</translation>
    </message>
    <message>
        <source>Normalizing OK</source>
        <translation>Angleichen OK</translation>
    </message>
    <message>
        <source>Combining...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>No files need to be converted.</source>
        <translation>Keine Datei muss umgewandelt werden.</translation>
    </message>
    <message>
        <source>Left out: a line break in its path cannot be joined</source>
        <translation>Ausgelassen: Ein Zeilenumbruch im Pfad lässt sich nicht verbinden</translation>
    </message>
    <message>
        <source>Failed to create temporary file. Conversion failed.</source>
        <translation>Die temporäre Datei konnte nicht angelegt werden. Die Umwandlung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>the joined file has no video</source>
        <translation>die verbundene Datei hat kein Video</translation>
    </message>
    <message>
        <source>the joined file has no sound</source>
        <translation>die verbundene Datei hat keinen Ton</translation>
    </message>
    <message>
        <source>the joined video lasts %1, its sources %2</source>
        <translation>das verbundene Video dauert %1, seine Quellen %2</translation>
    </message>
    <message>
        <source>the joined sound lasts %1, its sources %2</source>
        <translation>der verbundene Ton dauert %1, seine Quellen %2</translation>
    </message>
    <message>
        <source>Incomplete: %1</source>
        <translation>Unvollständig: %1</translation>
    </message>
</context>
<context>
    <name>DvdTitles</name>
    <message>
        <source>Failed to open file %1</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>DVD Title %1</source>
        <translation>DVD-Titel %1</translation>
    </message>
    <message>
        <source>Quillmore doesn&apos;t find any DVD video files at %1.</source>
        <translation>Quillmore findet unter %1 keine DVD-Videodateien.</translation>
    </message>
    <message>
        <source>Failed to load the following DVD Titles.

</source>
        <translation>Die folgenden DVD-Titel konnten nicht geladen werden.

</translation>
    </message>
    <message>
        <source>%1 free space is required for converting. There isn&apos;t enough free space on drive %2.</source>
        <translation>Zum Umwandeln werden %1 freier Speicher gebraucht. Auf dem Laufwerk %2 ist nicht genug frei.</translation>
    </message>
    <message>
        <source>Failed to load from DVD</source>
        <translation>Laden von der DVD fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to create temporary file</source>
        <translation>Die temporäre Datei konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>FormatAvailability</name>
    <message>
        <source>The engine cannot write %1: it has none of its encoders (%2).</source>
        <translation>Die Engine kann %1 nicht schreiben: ihr fehlen alle Encoder dieses Formats (%2).</translation>
    </message>
</context>
<context>
    <name>FormatChooser</name>
    <message>
        <source>Customize Output Formats</source>
        <translation>Ausgabeformate anpassen</translation>
    </message>
    <message>
        <source> to %1</source>
        <translation> in %1</translation>
    </message>
</context>
<context>
    <name>FormatCopyRows</name>
    <message>
        <source>   to %1</source>
        <translation>   in %1</translation>
    </message>
</context>
<context>
    <name>InProcessProbe</name>
    <message>
        <source>the engine&apos;s libraries cannot read &quot;%1&quot; input</source>
        <translation>die Bibliotheken der Engine können Eingaben im Format „%1“ nicht lesen</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>reading it took longer than %1 seconds</source>
        <translation>das Lesen dauerte länger als %1 Sekunden</translation>
    </message>
    <message>
        <source>the program was built without the engine&apos;s libraries</source>
        <translation>das Programm wurde ohne die Bibliotheken der Engine gebaut</translation>
    </message>
</context>
<context>
    <name>MediaProbe</name>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>ihr Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a folder you have no permission to read</source>
        <translation>sie ist ein Ordner, den Sie nicht lesen dürfen</translation>
    </message>
    <message>
        <source>it is not a regular file (a pipe, a socket or a device)</source>
        <translation>sie ist keine gewöhnliche Datei (eine Pipe, ein Socket oder ein Gerät)</translation>
    </message>
    <message>
        <source>the engine finds no video or audio stream in it</source>
        <translation>die Engine findet darin keine Video- oder Audiospur</translation>
    </message>
    <message>
        <source>no CD drive or image in its folder holds this track</source>
        <translation>kein CD-Laufwerk und kein Abbild in ihrem Ordner enthält diesen Titel</translation>
    </message>
    <message>
        <source>it is not a video or audio file</source>
        <translation>sie ist keine Video- oder Audiodatei</translation>
    </message>
    <message>
        <source>it is damaged or incomplete (%1)</source>
        <translation>sie ist beschädigt oder unvollständig (%1)</translation>
    </message>
    <message>
        <source>you have no permission to read it</source>
        <translation>Sie dürfen sie nicht lesen</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>the engine is missing</source>
        <translation>die Engine fehlt</translation>
    </message>
    <message>
        <source>it is an animated WebP picture, which the engine cannot decode; a GIF or a video of it can be converted</source>
        <translation>es ist ein animiertes WebP-Bild, das die Engine nicht decodieren kann; ein GIF oder ein Video davon lässt sich umwandeln</translation>
    </message>
</context>
<context>
    <name>OutputFormat</name>
    <message>
        <source>APNG (Animation PNG)</source>
        <translation>APNG (animiertes PNG)</translation>
    </message>
    <message>
        <source>DivX</source>
        <translation>DivX</translation>
    </message>
    <message>
        <source>DVD Video</source>
        <translation>DVD-Video</translation>
    </message>
    <message>
        <source>GIF Animation</source>
        <translation>GIF-Animation</translation>
    </message>
    <message>
        <source>H.264 AVC</source>
        <translation>H.264 AVC</translation>
    </message>
    <message>
        <source>H.265 HEVC</source>
        <translation>H.265 HEVC</translation>
    </message>
    <message>
        <source>MPG / MPEG</source>
        <translation>MPG / MPEG</translation>
    </message>
    <message>
        <source>OGG (optimized)</source>
        <translation>OGG (optimiert)</translation>
    </message>
    <message>
        <source>OGM (optimized)</source>
        <translation>OGM (optimiert)</translation>
    </message>
    <message>
        <source>OGV (optimized)</source>
        <translation>OGV (optimiert)</translation>
    </message>
    <message>
        <source>VCD</source>
        <translation>VCD</translation>
    </message>
    <message>
        <source>WebM (VP8/VP9)</source>
        <translation>WebM (VP8/VP9)</translation>
    </message>
    <message>
        <source>Xvid</source>
        <translation>Xvid</translation>
    </message>
    <message>
        <source>Android Phone</source>
        <translation>Android-Telefon</translation>
    </message>
    <message>
        <source>Android Tablet</source>
        <translation>Android-Tablet</translation>
    </message>
    <message>
        <source>Common Device</source>
        <translation>Gängiges Gerät</translation>
    </message>
    <message>
        <source>iPad</source>
        <translation>iPad</translation>
    </message>
    <message>
        <source>iPhone</source>
        <translation>iPhone</translation>
    </message>
    <message>
        <source>iPod touch</source>
        <translation>iPod touch</translation>
    </message>
    <message>
        <source>Windows Phone</source>
        <translation>Windows Phone</translation>
    </message>
    <message>
        <source>BMP (image sequence)</source>
        <translation>BMP (Bildfolge)</translation>
    </message>
    <message>
        <source>GIF (image sequence)</source>
        <translation>GIF (Bildfolge)</translation>
    </message>
    <message>
        <source>JPG (image sequence)</source>
        <translation>JPG (Bildfolge)</translation>
    </message>
    <message>
        <source>PCX (image sequence)</source>
        <translation>PCX (Bildfolge)</translation>
    </message>
    <message>
        <source>PGM (image sequence)</source>
        <translation>PGM (Bildfolge)</translation>
    </message>
    <message>
        <source>PIX (image sequence)</source>
        <translation>PIX (Bildfolge)</translation>
    </message>
    <message>
        <source>PNG (image sequence)</source>
        <translation>PNG (Bildfolge)</translation>
    </message>
    <message>
        <source>PPM (image sequence)</source>
        <translation>PPM (Bildfolge)</translation>
    </message>
    <message>
        <source>RAS (image sequence)</source>
        <translation>RAS (Bildfolge)</translation>
    </message>
    <message>
        <source>SGI (image sequence)</source>
        <translation>SGI (Bildfolge)</translation>
    </message>
    <message>
        <source>TGA (image sequence)</source>
        <translation>TGA (Bildfolge)</translation>
    </message>
    <message>
        <source>TIFF (image sequence)</source>
        <translation>TIFF (Bildfolge)</translation>
    </message>
    <message>
        <source>WebP (image sequence)</source>
        <translation>WebP (Bildfolge)</translation>
    </message>
    <message>
        <source>XBM (image sequence)</source>
        <translation>XBM (Bildfolge)</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC for iPod/iPhone/iPad/iTunes/DSi</source>
        <translation>AAC für iPod/iPhone/iPad/iTunes/DSi</translation>
    </message>
    <message>
        <source>ALAC (Apple Lossless)</source>
        <translation>ALAC (Apple Lossless)</translation>
    </message>
    <message>
        <source>A-Law</source>
        <translation>A-Law</translation>
    </message>
    <message>
        <source>CAF (Core Audio Format)</source>
        <translation>CAF (Core Audio Format)</translation>
    </message>
    <message>
        <source>M4A (MPEG-4 audio)</source>
        <translation>M4A (MPEG-4-Audio)</translation>
    </message>
    <message>
        <source>M4B (MPEG-4 audiobook)</source>
        <translation>M4B (MPEG-4-Hörbuch)</translation>
    </message>
    <message>
        <source>M4R (iPhone ringtone)</source>
        <translation>M4R (iPhone-Klingelton)</translation>
    </message>
    <message>
        <source>mu-Law</source>
        <translation>mu-Law</translation>
    </message>
    <message>
        <source>OGG (OGG Audio)</source>
        <translation>OGG (OGG-Audio)</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation>Opus</translation>
    </message>
    <message>
        <source>SPX (Speex)</source>
        <translation>SPX (Speex)</translation>
    </message>
    <message>
        <source>WV (WavPack Lossless)</source>
        <translation>WV (WavPack verlustfrei)</translation>
    </message>
    <message>
        <source> to %1</source>
        <translation> in %1</translation>
    </message>
    <message>
        <source>Contact sheet</source>
        <translation>Kontaktabzug</translation>
    </message>
</context>
<context>
    <name>OutputPlanner</name>
    <message>
        <source>Target file name is same as original file that can&apos;t be overwritten. Please output files to a custom folder.</source>
        <translation>Die Zieldatei hat denselben Namen wie die Originaldatei, die nicht überschrieben werden darf. Bitte schreiben Sie die Dateien in einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Failed to create folder &quot;%1&quot;</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Target exists and skipped</source>
        <translation>Ziel existiert, übersprungen</translation>
    </message>
    <message>
        <source>Failed to create file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to create file: the output name is longer than the file system allows (%1 bytes)</source>
        <translation>Die Datei konnte nicht angelegt werden: Der Ausgabename ist länger, als das Dateisystem erlaubt (%1 Bytes)</translation>
    </message>
</context>
<context>
    <name>OutputSettling</name>
    <message>
        <source>%1 (saved as %2; the earlier %3 was kept)</source>
        <translation>%1 (gespeichert als %2; das frühere %3 blieb erhalten)</translation>
    </message>
    <message>
        <source>%1 (saved in Documents: %2)</source>
        <translation>%1 (in Dokumente gespeichert: %2)</translation>
    </message>
    <message>
        <source>%1 (HDR source: colours not converted)</source>
        <translation>%1 (HDR-Quelle: Farben nicht umgerechnet)</translation>
    </message>
    <message>
        <source>%1, left out of the joined file</source>
        <translation>%1, in der verbundenen Datei ausgelassen</translation>
    </message>
    <message>
        <source>%1 (in its folder: %2)</source>
        <translation>%1 (in seinem Ordner: %2)</translation>
    </message>
    <message>
        <source>%1 (another file has the name %2)</source>
        <translation>%1 (eine andere Datei trägt den Namen %2)</translation>
    </message>
    <message>
        <source>%1 (saved as %2: another file has the name %3)</source>
        <translation>%1 (gespeichert als %2: eine andere Datei trägt den Namen %3)</translation>
    </message>
    <message>
        <source>%1 pictures in %2</source>
        <translation>%1 Bilder in %2</translation>
    </message>
</context>
<context>
    <name>PictureMetadata</name>
    <message>
        <source>not a JPG picture</source>
        <translation>kein JPG-Bild</translation>
    </message>
    <message>
        <source>not a PNG picture</source>
        <translation>kein PNG-Bild</translation>
    </message>
    <message>
        <source>%1 pictures cannot hold them</source>
        <translation>%1-Bilder können sie nicht aufnehmen</translation>
    </message>
    <message>
        <source>no date or place written: %1</source>
        <translation>kein Datum und kein Ort geschrieben: %1</translation>
    </message>
    <message>
        <source>date and place not written into %1 of %2 pictures: %3</source>
        <translation>Datum und Ort nicht in %1 von %2 Bildern geschrieben: %3</translation>
    </message>
</context>
<context>
    <name>PictureNames</name>
    <message>
        <source>Pictures kept under their numbers from &quot;%1&quot; on: it could not be named &quot;%2&quot;</source>
        <translation>Bilder ab „%1“ behalten ihre Nummern: dieses konnte nicht „%2“ genannt werden</translation>
    </message>
    <message>
        <source>Pictures kept under their numbers: the engine told the times of %1 of %2</source>
        <translation>Bilder behalten ihre Nummern: die Engine nannte die Zeiten von nur %1 der %2</translation>
    </message>
</context>
<context>
    <name>PicturePreview</name>
    <message>
        <source>the program was built without the engine&apos;s libraries</source>
        <translation>das Programm wurde ohne die Bibliotheken der Engine gebaut</translation>
    </message>
</context>
<context>
    <name>PictureSelectionPanel</name>
    <message>
        <source>Every frame</source>
        <translation>Jedes Einzelbild</translation>
    </message>
    <message>
        <source>Every Nth frame</source>
        <translation>Jedes N-te Einzelbild</translation>
    </message>
    <message>
        <source>One picture every N seconds</source>
        <translation>Ein Bild alle N Sekunden</translation>
    </message>
    <message>
        <source>N pictures spread over the video</source>
        <translation>N Bilder über das Video verteilt</translation>
    </message>
    <message>
        <source>Keyframes only</source>
        <translation>Nur Schlüsselbilder</translation>
    </message>
    <message>
        <source>The first frame of each scene</source>
        <translation>Das erste Einzelbild jeder Szene</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Frames to &amp;get:</source>
        <translation>&amp;Einzelbilder:</translation>
    </message>
    <message>
        <source>Ever&amp;y:</source>
        <translation>&amp;Alle:</translation>
    </message>
    <message>
        <source>In all:</source>
        <translation>Insgesamt:</translation>
    </message>
    <message>
        <source>Scene change above:</source>
        <translation>Szenenwechsel über:</translation>
    </message>
    <message>
        <source>Na&amp;mes:</source>
        <translation>Na&amp;men:</translation>
    </message>
    <message>
        <source> seconds</source>
        <translation> Sekunden</translation>
    </message>
    <message>
        <source> frames</source>
        <translation> Einzelbilder</translation>
    </message>
    <message>
        <source>%1: no video</source>
        <translation>%1: kein Video</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: about %2</source>
        <translation>%1: etwa %2</translation>
    </message>
    <message>
        <source>1 picture</source>
        <translation>1 Bild</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>Nearest keyframe (faster, not e&amp;xact)</source>
        <translation>Nächstes Schlüsselbild (schneller, nicht e&amp;xakt)</translation>
    </message>
    <message>
        <source>Nearest keyframes: a picture may lie up to half the distance between keyframes from its place.</source>
        <translation>Nächste Schlüsselbilder: Ein Bild kann bis zum halben Abstand zwischen Schlüsselbildern von seiner Stelle entfernt liegen.</translation>
    </message>
    <message>
        <source>%1: one picture per keyframe</source>
        <translation>%1: ein Bild je Schlüsselbild</translation>
    </message>
    <message>
        <source>%1: one picture per scene</source>
        <translation>%1: ein Bild je Szene</translation>
    </message>
    <message>
        <source>%1: as many as its length gives</source>
        <translation>%1: so viele, wie seine Länge ergibt</translation>
    </message>
    <message>
        <source>and 1 more source</source>
        <translation>und 1 weitere Quelle</translation>
    </message>
    <message>
        <source>and %1 more sources</source>
        <translation>und %1 weitere Quellen</translation>
    </message>
    <message>
        <source>Add videos to the list to see how many pictures each gives.</source>
        <translation>Fügen Sie der Liste Videos hinzu, um zu sehen, wie viele Bilder jedes ergibt.</translation>
    </message>
    <message>
        <source>Select a video in the list to see its first pictures here.</source>
        <translation>Wählen Sie ein Video in der Liste, um hier seine ersten Bilder zu sehen.</translation>
    </message>
    <message>
        <source>The selected source has no video.</source>
        <translation>Die ausgewählte Quelle hat kein Video.</translation>
    </message>
    <message>
        <source>Numbers (%1)</source>
        <translation>Nummern (%1)</translation>
    </message>
    <message>
        <source>Times in the video (%1)</source>
        <translation>Zeiten im Video (%1)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to shut down the computer (%1)</source>
        <translation>Der Computer konnte nicht heruntergefahren werden (%1)</translation>
    </message>
</context>
<context>
    <name>RunEnd</name>
    <message>
        <source>%1 was killed by signal %2</source>
        <translation>%1 wurde durch Signal %2 beendet</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
    <message>
        <source>%1 wrote no output</source>
        <translation>%1 hat keine Ausgabe geschrieben</translation>
    </message>
</context>
<context>
    <name>RunOutcome</name>
    <message>
        <source>Conversion failure (Some files of the program are missing or corrupted. Please reinstall the program)</source>
        <translation>Umwandlung fehlgeschlagen (Einige Dateien des Programms fehlen oder sind beschädigt. Bitte installieren Sie das Programm neu)</translation>
    </message>
    <message>
        <source>Conversion failure</source>
        <translation>Umwandlung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Conversion failure (%1)</source>
        <translation>Umwandlung fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>%1 of %2 conversions failed.

</source>
        <translation>%1 von %2 Umwandlungen sind fehlgeschlagen.

</translation>
    </message>
    <message>
        <source>and %1 more
</source>
        <translation>und %1 weitere
</translation>
    </message>
    <message>
        <source>Incomplete: converted %1 of %2 (the source ends early)</source>
        <translation>Unvollständig: %1 von %2 umgewandelt (die Quelle endet zu früh)</translation>
    </message>
    <message>
        <source>%1 of %2 conversions are incomplete.

</source>
        <translation>%1 von %2 Umwandlungen sind unvollständig.

</translation>
    </message>
    <message>
        <source>%1 of %2 conversions failed or are incomplete.

</source>
        <translation>%1 von %2 Umwandlungen sind fehlgeschlagen oder unvollständig.

</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>&quot;%1&quot; is not a choice of %2; it takes one of: %3.</source>
        <translation>„%1“ ist keine Wahl von %2; möglich sind: %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a codec of %2; it takes one of: %3.</source>
        <translation>„%1“ ist kein Codec von %2; möglich sind: %3.</translation>
    </message>
    <message>
        <source>Unknown setting &quot;%1&quot;.</source>
        <translation>Unbekannte Einstellung „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid value for %2.</source>
        <translation>„%1“ ist kein gültiger Wert für %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid value for %2; it takes 0 (off) or 1 (on).</source>
        <translation>„%1“ ist kein gültiger Wert für %2; erlaubt sind 0 (aus) oder 1 (an).</translation>
    </message>
    <message>
        <source>The settings file holds %1=%2, which %1 cannot be; its default is used.</source>
        <translation>Die Einstellungsdatei enthält %1=%2, was %1 nicht sein kann; der Standardwert wird verwendet.</translation>
    </message>
</context>
<context>
    <name>SourceAdder</name>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>3GPP Files (*.3gp;*.3gpp)</source>
        <translation>3GPP-Dateien (*.3gp;*.3gpp)</translation>
    </message>
    <message>
        <source>3GPP2 Files (*.3g2;*.3gp2)</source>
        <translation>3GPP2-Dateien (*.3g2;*.3gp2)</translation>
    </message>
    <message>
        <source>Adobe Flash Files (*.swf)</source>
        <translation>Adobe-Flash-Dateien (*.swf)</translation>
    </message>
    <message>
        <source>Advanced Audio Coding (*.aac)</source>
        <translation>Advanced Audio Coding (*.aac)</translation>
    </message>
    <message>
        <source>AIFF Files (*.aiff;*.aif;*.aifc;*.afc)</source>
        <translation>AIFF-Dateien (*.aiff;*.aif;*.aifc;*.afc)</translation>
    </message>
    <message>
        <source>AMR Files (*.amr;*.awb)</source>
        <translation>AMR-Dateien (*.amr;*.awb)</translation>
    </message>
    <message>
        <source>AU Files (*.au;*.snd)</source>
        <translation>AU-Dateien (*.au;*.snd)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>AVI-Dateien (*.avi)</translation>
    </message>
    <message>
        <source>CD Audio Files (*.cda)</source>
        <translation>CD-Audiodateien (*.cda)</translation>
    </message>
    <message>
        <source>Creative Voice Files (*.voc)</source>
        <translation>Creative-Voice-Dateien (*.voc)</translation>
    </message>
    <message>
        <source>CRI ADX Files (*.adx)</source>
        <translation>CRI-ADX-Dateien (*.adx)</translation>
    </message>
    <message>
        <source>Dolby Digital AC-3 (*.ac3)</source>
        <translation>Dolby Digital AC-3 (*.ac3)</translation>
    </message>
    <message>
        <source>DTS Files (*.dts)</source>
        <translation>DTS-Dateien (*.dts)</translation>
    </message>
    <message>
        <source>DV Video Files (*.dv;*.dif)</source>
        <translation>DV-Videodateien (*.dv;*.dif)</translation>
    </message>
    <message>
        <source>DVD Video Files (*.vob;*.dvd)</source>
        <translation>DVD-Videodateien (*.vob;*.dvd)</translation>
    </message>
    <message>
        <source>Electronic Arts CDATA Files (*.cdata)</source>
        <translation>Electronic-Arts-CDATA-Dateien (*.cdata)</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Flash-Videodateien (*.flv)</translation>
    </message>
    <message>
        <source>Free Lossless Audio Codec (*.flac;*.fla)</source>
        <translation>Free Lossless Audio Codec (*.flac;*.fla)</translation>
    </message>
    <message>
        <source>H.264/MPEG4 AVC Video (*.m2ts;*.mts)</source>
        <translation>H.264/MPEG4-AVC-Video (*.m2ts;*.mts)</translation>
    </message>
    <message>
        <source>Matroska Files (*.mkv;*.mka)</source>
        <translation>Matroska-Dateien (*.mkv;*.mka)</translation>
    </message>
    <message>
        <source>Microsoft Digital Video Recording (*.dvr-ms)</source>
        <translation>Microsoft-Digital-Video-Recording (*.dvr-ms)</translation>
    </message>
    <message>
        <source>MJPEG Video Files (*.mjpg;*.mjpeg)</source>
        <translation>MJPEG-Videodateien (*.mjpg;*.mjpeg)</translation>
    </message>
    <message>
        <source>MMF Files (*.mmf)</source>
        <translation>MMF-Dateien (*.mmf)</translation>
    </message>
    <message>
        <source>Monkey&apos;s Audio (*.ape;*.mac)</source>
        <translation>Monkey&apos;s Audio (*.ape;*.mac)</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3-Dateien (*.mp3)</translation>
    </message>
    <message>
        <source>MPEG Audio Files (*.mpa;*.mpga;*.m2a)</source>
        <translation>MPEG-Audiodateien (*.mpa;*.mpga;*.m2a)</translation>
    </message>
    <message>
        <source>MPEG Video Files (*.mpg;*.mpe;*.mpeg;*.m1v;*.mp2;*.m2v;*.mp1;*.mlv)</source>
        <translation>MPEG-Videodateien (*.mpg;*.mpe;*.mpeg;*.m1v;*.mp2;*.m2v;*.mp1;*.mlv)</translation>
    </message>
    <message>
        <source>MPEG-4 Audio Files (*.m4a;*.m4b;*.mp4)</source>
        <translation>MPEG-4-Audiodateien (*.m4a;*.m4b;*.mp4)</translation>
    </message>
    <message>
        <source>MPEG4 TS HD Video (*.ts)</source>
        <translation>MPEG4-TS-HD-Video (*.ts)</translation>
    </message>
    <message>
        <source>MPEG-4 Video Files (*.mp4;*.m4v;*.mpv;*.psp)</source>
        <translation>MPEG-4-Videodateien (*.mp4;*.m4v;*.mpv;*.psp)</translation>
    </message>
    <message>
        <source>Musepack (*.mpc;*.mp+;*.mpp)</source>
        <translation>Musepack (*.mpc;*.mp+;*.mpp)</translation>
    </message>
    <message>
        <source>Nullsoft Audio/Video Files (*.nsv;*.nsa)</source>
        <translation>Nullsoft-Audio-/Videodateien (*.nsv;*.nsa)</translation>
    </message>
    <message>
        <source>NUT Files (*.nut)</source>
        <translation>NUT-Dateien (*.nut)</translation>
    </message>
    <message>
        <source>OGG Files (*.ogg;*.oga;*.ogm;*.ogv;*.ogx)</source>
        <translation>OGG-Dateien (*.ogg;*.oga;*.ogm;*.ogv;*.ogx)</translation>
    </message>
    <message>
        <source>Opus Files (*.opus)</source>
        <translation>Opus-Dateien (*.opus)</translation>
    </message>
    <message>
        <source>QuickTime Files (*.mov;*.qt)</source>
        <translation>QuickTime-Dateien (*.mov;*.qt)</translation>
    </message>
    <message>
        <source>Raw h261 Files (*.h261)</source>
        <translation>Rohe H.261-Dateien (*.h261)</translation>
    </message>
    <message>
        <source>Raw h263 Files (*.h263)</source>
        <translation>Rohe H.263-Dateien (*.h263)</translation>
    </message>
    <message>
        <source>Raw h264 Video Files (*.h264;*.264)</source>
        <translation>Rohe H.264-Videodateien (*.h264;*.264)</translation>
    </message>
    <message>
        <source>Real Audio Files (*.ra;*.ram)</source>
        <translation>Real-Audio-Dateien (*.ra;*.ram)</translation>
    </message>
    <message>
        <source>Real Media Files (*.rm;*.rmvb)</source>
        <translation>Real-Media-Dateien (*.rm;*.rmvb)</translation>
    </message>
    <message>
        <source>Speex (*.spx)</source>
        <translation>Speex (*.spx)</translation>
    </message>
    <message>
        <source>The True Audio (*.tta)</source>
        <translation>The True Audio (*.tta)</translation>
    </message>
    <message>
        <source>VCD Video Files (*.dat)</source>
        <translation>VCD-Videodateien (*.dat)</translation>
    </message>
    <message>
        <source>WAV Files (*.wav;*.wave)</source>
        <translation>WAV-Dateien (*.wav;*.wave)</translation>
    </message>
    <message>
        <source>WavPack Files (*.wv)</source>
        <translation>WavPack-Dateien (*.wv)</translation>
    </message>
    <message>
        <source>WebM Files (*.webm)</source>
        <translation>WebM-Dateien (*.webm)</translation>
    </message>
    <message>
        <source>Windows Media Files (*.wma;*.asf;*.wmv;*.wm;*.wmd;*.xwmv)</source>
        <translation>Windows-Media-Dateien (*.wma;*.asf;*.wmv;*.wm;*.wmd;*.xwmv)</translation>
    </message>
    <message>
        <source>YUV Video Files (*.yuv)</source>
        <translation>YUV-Videodateien (*.yuv)</translation>
    </message>
    <message>
        <source>Please choose a folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
    <message>
        <source>Please choose a DVD drive or folder:</source>
        <translation>Bitte wählen Sie ein DVD-Laufwerk oder einen Ordner:</translation>
    </message>
    <message>
        <source>Reading DVD titles...</source>
        <translation>DVD-Titel werden gelesen...</translation>
    </message>
    <message>
        <source>Searching files...</source>
        <translation>Dateien werden gesucht...</translation>
    </message>
    <message>
        <source>All media files (%1)</source>
        <translation>Alle Mediendateien (%1)</translation>
    </message>
</context>
<context>
    <name>SourceListModel</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>V.Frame</source>
        <translation>V.Bildr.</translation>
    </message>
    <message>
        <source>V.BitRate</source>
        <translation>V.Bitrate</translation>
    </message>
    <message>
        <source>A.Freq.</source>
        <translation>A.Freq.</translation>
    </message>
    <message>
        <source>A.BitRate</source>
        <translation>A.Bitrate</translation>
    </message>
    <message>
        <source>A.Ch.</source>
        <translation>A.Kan.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kb/s</translation>
    </message>
    <message>
        <source> (%1 audios)</source>
        <translation> (%1 Audiospuren)</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1
From %2 to %3</source>
        <translation>%1
Von %2 bis %3</translation>
    </message>
</context>
<context>
    <name>StageSource</name>
    <message>
        <source>This kind of source cannot be loaded</source>
        <translation>Diese Art von Quelle kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>Die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Failed to create temporary file</source>
        <translation>Die temporäre Datei konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>StagingPass</name>
    <message>
        <source>Loading DVD Title %1...</source>
        <translation>DVD-Titel %1 wird geladen...</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>%1 wird geladen...</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Loading OK</source>
        <translation>Laden OK</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>VideoParametersPanel</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Rotate by 90 degrees clockwise</source>
        <translation>Um 90 Grad im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate by 90 degrees clockwise and vertically flip</source>
        <translation>Um 90 Grad im Uhrzeigersinn drehen und vertikal spiegeln</translation>
    </message>
    <message>
        <source>Rotate by 90 degrees counterclockwise</source>
        <translation>Um 90 Grad gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate by 90 degrees counterclockwise and vertically flip</source>
        <translation>Um 90 Grad gegen den Uhrzeigersinn drehen und vertikal spiegeln</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>E&amp;nable Video</source>
        <translation>&amp;Video einschalten</translation>
    </message>
    <message>
        <source>Video &amp;Codec:</source>
        <translation>Video&amp;codec:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>Bild&amp;rate:</translation>
    </message>
    <message>
        <source>&amp;Size: </source>
        <translation>&amp;Größe: </translation>
    </message>
    <message>
        <source>&amp;Aspect Ratio:</source>
        <translation>&amp;Seitenverhältnis:</translation>
    </message>
    <message>
        <source>&amp;Keep original aspect ratio when resize video</source>
        <translation>Seitenverhältnis beim Skalieren &amp;beibehalten</translation>
    </message>
    <message>
        <source>Add &amp;padding if video does not fill entire width or height</source>
        <translation>&amp;Ränder hinzufügen, wenn das Video Breite oder Höhe nicht füllt</translation>
    </message>
    <message>
        <source>De&amp;interlace pictures</source>
        <translation>Zeilensprung &amp;entfernen</translation>
    </message>
    <message>
        <source>Crop pict&amp;ures</source>
        <translation>Bilder &amp;zuschneiden</translation>
    </message>
    <message>
        <source>Same as Left</source>
        <translation>Wie links</translation>
    </message>
    <message>
        <source>Same as Top</source>
        <translation>Wie oben</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>B&amp;reite:</translation>
    </message>
    <message>
        <source>&amp;Height: </source>
        <translation>&amp;Höhe: </translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Rotate &amp;&amp; F&amp;lip:</source>
        <translation>Drehen &amp;&amp; S&amp;piegeln:</translation>
    </message>
    <message>
        <source>Same as original video</source>
        <translation>Wie das Originalvideo</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Please enter a valid video size.
</source>
        <translation>Bitte geben Sie eine gültige Videogröße ein.
</translation>
    </message>
    <message>
        <source>Video size must be a multiple of 2.
</source>
        <translation>Die Videogröße muss ein Vielfaches von 2 sein.
</translation>
    </message>
    <message>
        <source>Please enter a valid crop value.
</source>
        <translation>Bitte geben Sie einen gültigen Zuschnittwert ein.
</translation>
    </message>
    <message>
        <source>Crop value must be a multiple of 2.
</source>
        <translation>Der Zuschnittwert muss ein Vielfaches von 2 sein.
</translation>
    </message>
</context>
<context>
    <name>WorkPlace</name>
    <message>
        <source>Failed to name the output in its work place</source>
        <translation>Die Ausgabe konnte an ihrem Arbeitsplatz nicht benannt werden</translation>
    </message>
    <message>
        <source>Failed to move the output from its work place &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Die Ausgabe konnte nicht von ihrem Arbeitsplatz &quot;%1&quot; nach &quot;%2&quot; verschoben werden</translation>
    </message>
    <message>
        <source>%1 file(s) of an interrupted run moved into place</source>
        <translation>%1 Datei(en) eines abgebrochenen Laufs an ihren Platz verschoben</translation>
    </message>
    <message>
        <source>the unfinished output of %1 interrupted run(s) removed</source>
        <translation>die unfertige Ausgabe von %1 abgebrochenen Läufen entfernt</translation>
    </message>
    <message>
        <source>%1 earlier file(s) put back</source>
        <translation>%1 frühere Datei(en) zurückgelegt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1 could not start up. Some files of the program are missing or corrupted.

Please re-download the program and then install it again. Do you want to download it now?</source>
        <translation>%1 konnte nicht starten. Einige Dateien des Programms fehlen oder sind beschädigt.

Bitte laden Sie das Programm erneut herunter und installieren Sie es noch einmal. Möchten Sie es jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Usage: quillmore [--] [FILE|FOLDER]...

Starts Quillmore and adds the files and folders given to its list, as a
drop onto its window does.

  --help      print this help
  --version   print the version of Quillmore

quillmore-cli converts from the command line.
</source>
        <translation>Aufruf: quillmore [--] [DATEI|ORDNER]...

Startet Quillmore und fügt die angegebenen Dateien und Ordner seiner Liste
hinzu, wie es ein Ablegen auf seinem Fenster tut.

  --help      diese Hilfe ausgeben
  --version   die Version von Quillmore ausgeben

quillmore-cli wandelt auf der Kommandozeile um.
</translation>
    </message>
    <message>
        <source>Failed to initialize the software (0x0002020).</source>
        <translation>Die Software konnte nicht gestartet werden (0x0002020).</translation>
    </message>
</context>
<context>
    <name>quillmore-cli</name>
    <message>
        <source>--set takes these settings&apos; choices by name as well as by number:</source>
        <translation>--set nimmt bei diesen Einstellungen den Namen einer Wahl wie ihre Zahl:</translation>
    </message>
    <message>
        <source>join every source into FILE, as &quot;Convert to One&quot; does</source>
        <translation>alle Quellen zu DATEI verbinden, wie „Zu einer Datei“</translation>
    </message>
    <message>
        <source>use VALUE for the setting NAME in this run only: a name of the
options (DestSpecifiedFolder, TargetExistsOpt, RotateFlip,
ConversionThreads, ...) or of a format&apos;s parameter
(H264VideoBitRate, ...); may be repeated. An output folder
that cannot be used fails its jobs unless
OutputFiles2MyDocuments=1 sends them to the Documents folder</source>
        <translation>WERT nur in diesem Lauf für die Einstellung NAME verwenden: ein Name
der Optionen (DestSpecifiedFolder, TargetExistsOpt, RotateFlip,
ConversionThreads, ...) oder eines Formatparameters
(H264VideoBitRate, ...); darf wiederholt werden. Ein Ausgabeordner,
der nicht benutzt werden kann, lässt seine Aufträge scheitern, außer
OutputFiles2MyDocuments=1 schickt sie in den Ordner „Dokumente“</translation>
    </message>
    <message>
        <source>plan every job and print the command each run would start,
one per line and quoted for a POSIX shell, without starting
any; then each source that gets no command, with its final
status and path</source>
        <translation>jeden Auftrag planen und den Befehl jedes Laufs ausgeben, einen
pro Zeile und für eine POSIX-Shell maskiert, ohne einen zu starten;
danach jede Quelle ohne Befehl mit ihrem endgültigen Status und Pfad</translation>
    </message>
    <message>
        <source>print one JSON object per line for each event of the batch
(job planned, started, progress, ended) and a summary at the
end, in the place of the status lines; the fields are listed
in quillmore-cli(1)</source>
        <translation>für jedes Ereignis des Stapels ein JSON-Objekt pro Zeile ausgeben
(Auftrag geplant, gestartet, Fortschritt, beendet) und am Ende eine
Zusammenfassung, anstelle der Statuszeilen; die Felder stehen
in quillmore-cli(1)</translation>
    </message>
    <message>
        <source>write the outputs into DIR (DestOutputFolderOpt=specified
with DestSpecifiedFolder=DIR)</source>
        <translation>die Ausgaben nach ORDNER schreiben (DestOutputFolderOpt=specified
mit DestSpecifiedFolder=ORDNER)</translation>
    </message>
    <message>
        <source>when an output&apos;s name is taken: skip the job, overwrite the
old file or rename the new one (TargetExistsOpt)</source>
        <translation>wenn der Name einer Ausgabe vergeben ist: den Auftrag überspringen,
die alte Datei überschreiben oder die neue umbenennen (TargetExistsOpt)</translation>
    </message>
    <message>
        <source>--if-exists takes %1, not &quot;%2&quot;</source>
        <translation>--if-exists nimmt %1, nicht „%2“</translation>
    </message>
    <message>
        <source>print the results alone: no status lines while it runs</source>
        <translation>nur die Ergebnisse ausgeben: keine Statuszeilen während des Laufs</translation>
    </message>
    <message>
        <source>print each engine command on standard error as it starts</source>
        <translation>jeden Befehl der Engine beim Start auf der Standardfehlerausgabe ausgeben</translation>
    </message>
    <message>
        <source>Adds the paths as the main window does (folders are searched, with the
extension filter when it is on; a DVD folder, or the folder holding its
VIDEO_TS folder, gives one source per title) and prints one line per
source with its ten column texts, separated by tabs. Files that cannot be
loaded are named on standard error.</source>
        <translation>Fügt die Pfade hinzu wie das Hauptfenster (Ordner werden durchsucht, mit dem
Endungsfilter, wenn er eingeschaltet ist; ein DVD-Ordner oder der Ordner mit
seinem VIDEO_TS-Ordner ergibt eine Quelle je Titel) und gibt je Quelle eine
Zeile mit ihren zehn Spaltentexten aus, durch Tabulatoren getrennt. Dateien,
die nicht geladen werden können, werden auf der Standardfehlerausgabe genannt.</translation>
    </message>
    <message>
        <source>Adds the paths, then converts every source as &quot;Convert&quot; does, with the
settings of Quillmore. While it runs it shows each job&apos;s status and the
overall percent on standard error; at the end it prints each source&apos;s final
status and path, and the full path of every file it wrote (each picture of a
sequence, in order), separated by tabs, on standard output.
Ctrl+C (SIGINT), SIGTERM and SIGHUP cancel as the progress window&apos;s
Cancel does. &quot;--&quot; ends the options.</source>
        <translation>Fügt die Pfade hinzu und wandelt dann jede Quelle um wie „Umwandeln“, mit
den Einstellungen von Quillmore. Währenddessen zeigt es den Status jedes
Auftrags und den Gesamtfortschritt in Prozent auf der Standardfehlerausgabe;
am Ende gibt es je Quelle den endgültigen Status und Pfad aus und den vollen
Pfad jeder geschriebenen Datei (jedes Bild einer Folge, der Reihe nach), durch
Tabulatoren getrennt, auf der Standardausgabe. Strg+C (SIGINT), SIGTERM und
SIGHUP brechen ab wie „Abbrechen“ im Fortschrittsfenster. „--“ beendet die
Optionen.</translation>
    </message>
    <message>
        <source>Prints the bash completion script of quillmore-cli; the package
installs it where bash finds it.</source>
        <translation>Gibt das Bash-Vervollständigungsskript von quillmore-cli aus; das Paket
installiert es dort, wo Bash es findet.</translation>
    </message>
    <message>
        <source>print this help; after a command, its own</source>
        <translation>diese Hilfe ausgeben; nach einem Befehl dessen eigene</translation>
    </message>
    <message>
        <source>print the version of Quillmore</source>
        <translation>die Version von Quillmore ausgeben</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>a picture sequence keeps every Nth frame (the first, the
N+1st, ...)</source>
        <translation>eine Bildfolge behält jedes N-te Einzelbild (das erste, das
N+1-te, ...)</translation>
    </message>
    <message>
        <source>a picture sequence keeps one frame every S seconds (decimals
allowed): the first frame of each S seconds</source>
        <translation>eine Bildfolge behält alle S Sekunden ein Einzelbild (Dezimalzahlen
erlaubt): das erste Einzelbild jeder S Sekunden</translation>
    </message>
    <message>
        <source>a picture sequence keeps N frames spread evenly over the
source, or over the part of it the settings convert</source>
        <translation>eine Bildfolge behält N Einzelbilder, gleichmäßig verteilt über die
Quelle oder über den Teil, den die Einstellungen umwandeln</translation>
    </message>
    <message>
        <source>a picture sequence keeps the keyframes alone</source>
        <translation>eine Bildfolge behält nur die Schlüsselbilder</translation>
    </message>
    <message>
        <source>a picture sequence keeps the first frame and each frame where
the picture changes by more than T (0.0 to 1.0; the stored
threshold, 0.3 at first, when T is left out)</source>
        <translation>eine Bildfolge behält das erste Einzelbild und jedes, bei dem sich
das Bild um mehr als T ändert (0.0 bis 1.0; ohne T der gespeicherte
Schwellwert, anfangs 0.3)</translation>
    </message>
    <message>
        <source>convert only the K-th of N shares of the sources, so that N
machines given the same arguments and files convert each
source once between them; a source&apos;s share follows from its
argument as given and its path below it (not with --to-one)</source>
        <translation>nur den K-ten von N Anteilen der Quellen umwandeln, sodass N
Rechner mit denselben Argumenten und Dateien jede Quelle genau
einmal umwandeln; der Anteil einer Quelle folgt aus ihrem Argument,
wie es angegeben ist, und ihrem Pfad darunter (nicht mit --to-one)</translation>
    </message>
    <message>
        <source>the plan &quot;plan&quot; wrote</source>
        <translation>der Plan, den „plan“ geschrieben hat</translation>
    </message>
    <message>
        <source>the id of the job to run</source>
        <translation>die Nummer des auszuführenden Auftrags</translation>
    </message>
    <message>
        <source>print the JSON lines of convert --json</source>
        <translation>die JSON-Zeilen von convert --json ausgeben</translation>
    </message>
    <message>
        <source>Adds the paths as convert does and prints one JSON line per job of the batch,
for schedulers that run one job at a time: its id, source, format, planned
output, argument vector and the --set values. Nothing is claimed or started;
sources that get no job are named on standard error. Takes the options of
convert but --to-one, --dry-run and --json.</source>
        <translation>Fügt die Pfade hinzu wie convert und gibt je Auftrag des Stapels eine JSON-Zeile
aus, für Planer, die einen Auftrag nach dem anderen ausführen: Nummer, Quelle,
Format, geplante Ausgabe, Argumente und die --set-Werte. Nichts wird beansprucht
oder gestartet; Quellen ohne Auftrag werden auf der Standardfehlerausgabe
genannt. Nimmt die Optionen von convert außer --to-one, --dry-run und --json.</translation>
    </message>
    <message>
        <source>Runs one job of a plan as convert runs it, with the same settings, checks and
exit codes, on this machine or another that has the source at the same path.
Refused when it would write into another folder or name than the plan&apos;s
output, or start another command: only the program&apos;s place may differ, and
the output&apos;s name by a number when the name was taken since (claimed afresh).</source>
        <translation>Führt einen Auftrag eines Plans aus, wie convert ihn ausführt, mit denselben
Einstellungen, Prüfungen und Exit-Codes, auf diesem Rechner oder einem anderen,
der die Quelle unter demselben Pfad hat. Abgelehnt, wenn er in einen anderen
Ordner oder Namen als die Ausgabe des Plans schreiben oder einen anderen Befehl
starten würde: nur der Ort des Programms darf abweichen, und der Name der
Ausgabe um eine Nummer, wenn der Name inzwischen vergeben ist (neu beansprucht).</translation>
    </message>
    <message>
        <source>Try &quot;quillmore-cli --help&quot;.</source>
        <translation>Mehr mit „quillmore-cli --help“.</translation>
    </message>
    <message>
        <source>the engine &quot;%1&quot; is missing</source>
        <translation>die Engine „%1“ fehlt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is listed once: same file as &quot;%2&quot;</source>
        <translation>„%1“ steht nur einmal in der Liste: dieselbe Datei wie „%2“</translation>
    </message>
    <message>
        <source>cannot load &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>probe needs at least one path</source>
        <translation>probe braucht mindestens einen Pfad</translation>
    </message>
    <message>
        <source>%1 takes %2 from %3 to %4, not &quot;%5&quot;</source>
        <translation>%1 nimmt %2 von %3 bis %4, nicht „%5“</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--to-one needs a file name</source>
        <translation>--to-one braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>convert needs at least one path</source>
        <translation>convert braucht mindestens einen Pfad</translation>
    </message>
    <message>
        <source>--set takes NAME=VALUE, not &quot;%1&quot;</source>
        <translation>--set nimmt NAME=WERT, nicht „%1“</translation>
    </message>
    <message>
        <source>no output format has the id %1</source>
        <translation>kein Ausgabeformat hat die Nummer %1</translation>
    </message>
    <message>
        <source>none of the %1 sources falls in shard %2</source>
        <translation>keine der %1 Quellen fällt in den Anteil %2</translation>
    </message>
    <message>
        <source>job %1 of the plan names %2 sources here, not one</source>
        <translation>Auftrag %1 des Plans nennt hier %2 Quellen, nicht eine</translation>
    </message>
    <message>
        <source>job %1 of the plan would start another command here than the plan&apos;s: the settings, the engine or the source differ from those it was planned with; plan again where it runs</source>
        <translation>Auftrag %1 des Plans würde hier einen anderen Befehl starten als den des Plans: Die Einstellungen, die Engine oder die Quelle weichen von denen ab, mit denen er geplant wurde; planen Sie dort neu, wo er läuft</translation>
    </message>
    <message>
        <source>plan does not take %1</source>
        <translation>plan nimmt %1 nicht</translation>
    </message>
    <message>
        <source>--job takes a job&apos;s id, not &quot;%1&quot;</source>
        <translation>--job nimmt die Nummer eines Auftrags, nicht „%1“</translation>
    </message>
    <message>
        <source>run needs --plan FILE and --job ID</source>
        <translation>run braucht --plan DATEI und --job NUMMER</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 nimmt keine Argumente</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>not a job of a plan: these fields are missing or wrong: %1</source>
        <translation>kein Auftrag eines Plans: diese Felder fehlen oder sind falsch: %1</translation>
    </message>
    <message>
        <source>not valid JSON: %1 at character %2</source>
        <translation>kein gültiges JSON: %1 bei Zeichen %2</translation>
    </message>
    <message>
        <source>the line is longer than %1 bytes: no job is</source>
        <translation>die Zeile ist länger als %1 Bytes: kein Auftrag ist es</translation>
    </message>
    <message>
        <source>job %1 of the plan would write &quot;%2&quot; here, not &quot;%3&quot; as planned: the settings differ from those it was planned with; plan again where it runs</source>
        <translation>Auftrag %1 des Plans würde hier „%2“ schreiben, nicht „%3“ wie geplant: die Einstellungen weichen von denen ab, mit denen er geplant wurde; planen Sie dort neu, wo er läuft</translation>
    </message>
    <message>
        <source>wrote &quot;%1&quot; into the Documents folder &quot;%2&quot;: %3</source>
        <translation>„%1“ in den Ordner „Dokumente“ „%2“ geschrieben: %3</translation>
    </message>
    <message>
        <source>cannot read the plan &quot;%1&quot;: %2</source>
        <translation>der Plan „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the plan &quot;%1&quot; has no job %2</source>
        <translation>der Plan „%1“ hat keinen Auftrag %2</translation>
    </message>
    <message>
        <source>Exit codes: 0 every job succeeded, or was skipped because its complete output is
there already (a rerun of finished work); 1 a job failed, was skipped for another
reason or was refused, a source ended early (its job is incomplete; what it
converted is kept), or a source could not be loaded; 2 usage error; 130, 143, 129
cancelled by SIGINT, SIGTERM, SIGHUP.</source>
        <translation>Exit-Codes: 0 jeder Auftrag ist gelungen oder wurde übersprungen, weil seine
vollständige Ausgabe schon da ist (ein erneuter Lauf erledigter Arbeit); 1 ein Auftrag
ist fehlgeschlagen, wurde aus einem anderen Grund übersprungen oder abgelehnt, eine
Quelle endete zu früh (ihr Auftrag ist unvollständig; was umgewandelt wurde, bleibt
erhalten), oder eine Quelle konnte nicht geladen werden; 2 Aufruffehler; 130, 143, 129
abgebrochen durch SIGINT, SIGTERM, SIGHUP.</translation>
    </message>
    <message>
        <source>frames spread over the source (--count, --every-seconds, the
contact sheet) are the keyframes nearest their places: faster,
not exact, up to half a keyframe distance away; names by time
tell each keyframe&apos;s own time (KeyframeSeek=1)</source>
        <translation>über die Quelle verteilte Einzelbilder (--count, --every-seconds,
der Kontaktabzug) sind die Schlüsselbilder nächst ihrer Stellen:
schneller, nicht exakt, bis zu einem halben Schlüsselbildabstand
entfernt; Namen nach Zeit nennen die eigene Zeit des Schlüsselbilds
(KeyframeSeek=1)</translation>
    </message>
    <message>
        <source>name each picture of a sequence by where its frame stands in
the source (clip_00-01-23.456.jpg) instead of by a number</source>
        <translation>jedes Bild einer Folge nach der Stelle seines Einzelbilds in der
Quelle benennen (clip_00-01-23.456.jpg) statt mit einer Nummer</translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>the output format by its name or id (see &quot;formats&quot;; 21001 for
the first custom group, 21002 for the second, ...); the stored
choice by default</source>
        <translation>das Ausgabeformat, nach Name oder Nummer (siehe „formats“; 21001 für
die erste eigene Gruppe, 21002 für die zweite, ...); ohne Angabe die
gespeicherte Wahl</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>NAME=VALUE</source>
        <translation>NAME=WERT</translation>
    </message>
    <message>
        <source>read the settings from FILE (exported by the window&apos;s &quot;Export
settings...&quot;) in the place of the stored ones; it is never
written</source>
        <translation>die Einstellungen aus DATEI lesen (vom Fenster mit „Einstellungen
exportieren...“ geschrieben) statt der gespeicherten; DATEI wird nie
geschrieben</translation>
    </message>
    <message>
        <source>convert the paths FILE lists too, one a line; &quot;-&quot; reads them
from standard input</source>
        <translation>auch die Pfade umwandeln, die DATEI auflistet, einen je Zeile; „-“
liest sie von der Standardeingabe</translation>
    </message>
    <message>
        <source>each path of the --files-from list ends with a NUL character
instead (as &quot;find -print0&quot; writes them), so names may hold
line ends</source>
        <translation>jeder Pfad der Liste von --files-from endet stattdessen mit einem
NUL-Zeichen (wie „find -print0“ sie schreibt), sodass Namen
Zeilenumbrüche enthalten dürfen</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>AKTION</translation>
    </message>
    <message>
        <source>print one JSON object per format instead: id, name, category,
extension, text, available and, when the engine cannot write
it, the reason</source>
        <translation>stattdessen ein JSON-Objekt je Format ausgeben: id, name, category,
extension, text, available und, wenn die Engine es nicht schreiben
kann, reason</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>NUMMER</translation>
    </message>
    <message>
        <source>the settings file the plan was made with, if any</source>
        <translation>die Einstellungsdatei, mit der der Plan gemacht wurde, falls eine</translation>
    </message>
    <message>
        <source>One line per output format, in the chooser&apos;s order: id, category number,
extension, the chooser&apos;s text and the name --format takes, separated by
tabs.</source>
        <translation>Eine Zeile je Ausgabeformat, in der Reihenfolge der Auswahlliste: Nummer,
Kategorienummer, Endung, der Text der Auswahlliste und der Name, den
--format nimmt, durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>PATH...</source>
        <translation>PFAD...</translation>
    </message>
    <message>
        <source>[--] PATH...</source>
        <translation>[--] PFAD...</translation>
    </message>
    <message>
        <source>[OPTION]... [--] PATH...</source>
        <translation>[OPTION]... [--] PFAD...</translation>
    </message>
    <message>
        <source>cannot read the settings &quot;%1&quot;</source>
        <translation>die Einstellungen „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a settings file of Quillmore</source>
        <translation>„%1“ ist keine Einstellungsdatei von Quillmore</translation>
    </message>
    <message>
        <source>cannot read the list &quot;%1&quot;: %2</source>
        <translation>die Liste „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>--format takes a format&apos;s name or id, not &quot;%1&quot;</source>
        <translation>--format nimmt den Namen oder die Nummer eines Formats, nicht „%1“</translation>
    </message>
    <message>
        <source>-0 needs --files-from</source>
        <translation>-0 braucht --files-from</translation>
    </message>
    <message>
        <source>--shard cannot be used with --to-one: a join needs every source in one run</source>
        <translation>--shard geht nicht mit --to-one: ein Verbinden braucht alle Quellen in einem Lauf</translation>
    </message>
    <message>
        <source>no output format has the name &quot;%1&quot; (see &quot;formats&quot;)</source>
        <translation>kein Ausgabeformat hat den Namen „%1“ (siehe „formats“)</translation>
    </message>
</context>
</TS>
