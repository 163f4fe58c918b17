<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="styleDir" select="'$$StyleDir$$'"/>
  <xsl:param name="linkPort" select="'$$ZeranLinkPort$$'"/>
  <xsl:param name="lang" select="'en'"/>
</xsl:stylesheet>
