<?xml version="1.0" encoding="UTF-8"?>
<!-- A module as the plug-in's tests read it: its ident, issue and date,
     and its title heading inside content/descript, in lower-case names. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="/">
    <xsl:variable name="code" select="//dmCode"/>
    <dmodule id="{concat('DMC-', $code/@modelIdentCode, '-', $code/@infoCode, $code/@infoCodeVariant)}">
      <idstatus>
        <issno issno="{//issueInfo/@issueNumber}" type="{//dmStatus/@issueType}"/>
        <issdate year="{//issueDate/@year}" month="{//issueDate/@month}" day="{//issueDate/@day}"/>
      </idstatus>
      <content>
        <descript>
          <para0>
            <title><xsl:value-of select="//dmTitle/techName"/> - <xsl:value-of select="//dmTitle/infoName"/></title>
            <xsl:for-each select="//para"><para><xsl:value-of select="."/></para></xsl:for-each>
          </para0>
        </descript>
      </content>
    </dmodule>
  </xsl:template>
</xsl:stylesheet>
